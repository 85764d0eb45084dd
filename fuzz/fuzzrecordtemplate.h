// The small template the record-buffer targets export their records with.

#ifndef FUZZRECORDTEMPLATE_H
#define FUZZRECORDTEMPLATE_H

namespace FuzzSupport {

// A dynamic table over t0 and a fixed table naming t1 and t2, with a cut,
// a letter-wrapped and a word-wrapped text.
inline const char recordTemplate[] = R"(<!DOCTYPE VELReport>
<Report><properties><hasdirectory type="bool">true</hasdirectory></properties><children>
<Content><properties/><children>
<FTable><properties><objectName type="QString">f</objectName><rownum type="int">1</rownum><colnum type="int">2</colnum></properties><children>
<ColHeader><properties><width type="int">30</width></properties><children>
<Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children>
<Paragraph><properties><grade type="int">1</grade></properties><children><Text><properties><text type="QString">$F{t1.a}</text><wrapflag type="int">0</wrapflag></properties></Text></children></Paragraph>
</children></Cell></children></ColHeader>
<ColHeader><properties><width type="int">70</width></properties><children>
<Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children>
<Paragraph><properties/><children><Text><properties><text type="QString">$F{t2.b} $F{t1.c}</text><wrapflag type="int">1</wrapflag></properties></Text></children></Paragraph>
</children></Cell></children></ColHeader>
</children></FTable>
<DTable><properties><objectName type="QString">t0</objectName><rownum type="int">1</rownum><colnum type="int">2</colnum><tablenames type="QStringList"><string type="QString">t0</string></tablenames></properties><children>
<ColHeader><properties><width type="int">40</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">A</text></properties></Text></children></Paragraph></children></Cell></children></ColHeader>
<ColHeader><properties><width type="int">60</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">B</text></properties></Text></children></Paragraph></children></Cell></children></ColHeader>
<ColContent><properties><width type="int">40</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">0</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">$F{t0.a}</text><wrapflag type="int">0</wrapflag></properties></Text></children></Paragraph></children></Cell></children></ColContent>
<ColContent><properties><width type="int">60</width></properties><children><Cell><properties><rowindex type="int">0</rowindex><colindex type="int">1</colindex></properties><children><Paragraph><properties/><children><Text><properties><text type="QString">$F{t0.b}</text></properties></Text></children></Paragraph></children></Cell></children></ColContent>
</children></DTable>
</children></Content></children></Report>
)";

// The table names the records are registered under.
inline const char *const recordTableNames[] = {"t0", "t1", "t2", ""};

} // namespace FuzzSupport

#endif // FUZZRECORDTEMPLATE_H
