// Exports seeded random reports to PDF and reads them back as a reader would;
// prints each failing seed with what a reader finds wrong.
// Usage: random_reports [--seeds 0-499[,600,...]] [--keep DIR] [--all] [--faults N] [--cells PAGE]
//   --keep DIR  writes the template, records and PDF of each failing seed
//               (of every seed with --all) as DIR/seed-N.xml, .tsv and .pdf
//   --shape     prints how every seed's report is made, not only the failing ones'
//   --faults N  prints up to N faults of each kind (default 3)
//   --cells P   prints the laid-out cells of content page P
#include "randomreport.h"
#include "randomreportcheck.h"

#include "model/textfragment.h"
#include "model/velpageinterface.h"
#include "model/velrendertablecell.h"
#include "model/velreport.h"
#include "velexporttype.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

using namespace TestSupport;

namespace {

// "0-9,20,30-31" as the seeds it names; an empty list for a malformed text.
QList<quint32> parseSeeds(const QString &text)
{
    QList<quint32> seeds;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = false;
        const quint32 first = ends.first().toUInt(&firstOk);
        const quint32 last = ends.size() == 2 ? ends.last().toUInt(&lastOk) : first;
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || last < first)
            return {};
        for (quint32 seed = first; seed <= last; ++seed)
            seeds.append(seed);
    }
    return seeds;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every cell of a content page: its rectangle, spacing, stream and lines.
void printCells(QTextStream &out, const RandomReport &report, int number)
{
    const QList<VEL_Report::VELPageInterface *> pages = report.report()->findChildren<VEL_Report::VELPageInterface *>(
        QStringLiteral("CONTENT"), Qt::FindDirectChildrenOnly);
    if (number < 1 || number > pages.size())
        return;
    const VEL_Report::VELPageInterface *page = pages.at(number - 1);
    out << "page " << number << ": band " << page->contentTop() << " to " << page->contentBottom() << "\n";
    for (const VEL_Report::VELRenderTableCell *cell : VEL_Report::findDirectCellChildren(page)) {
        const int stream = RandomReport::streamOfCell(cell);
        out << QStringLiteral("  (%1, %2, %3 x %4) padding %5/%6 distance %7/%8 spacing %9 align %10: %11\n")
                   .arg(cell->x())
                   .arg(cell->y())
                   .arg(cell->width())
                   .arg(cell->height())
                   .arg(cell->paddingTop())
                   .arg(cell->paddingBottom())
                   .arg(cell->distanceBefore())
                   .arg(cell->distanceAfter())
                   .arg(cell->lineSpacing())
                   .arg(cell->alignment())
                   .arg(stream >= 0 && stream < report.streams().size() ? report.streams().at(stream).where
                                                                       : QStringLiteral("no text"));
        int position = 0;
        for (auto line = cell->lines().cbegin(); line != cell->lines().cend(); ++line, ++position) {
            QStringList runs;
            for (const VEL_Report::TextFragment *fragment : line.value())
                if (fragment)
                    runs << QStringLiteral("%1@%2").arg(fragment->text).arg(fragment->x);
            out << "      " << cell->lineHeights().value(position, -1) << ": " << runs.join(QStringLiteral(" | "))
                << "\n";
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Seeded random reports exported to PDF and read back."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("seeds"), QStringLiteral("Seeds to run, as 0-499,600."), QStringLiteral("list"),
                      QStringLiteral("0-99")});
    parser.addOption({QStringLiteral("keep"), QStringLiteral("Write each failing seed's template, records and PDF."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("all"), QStringLiteral("With --keep, write every seed's files.")});
    parser.addOption({QStringLiteral("quiet"), QStringLiteral("One line per failing seed.")});
    parser.addOption({QStringLiteral("shape"), QStringLiteral("Print how every seed's report is made.")});
    parser.addOption({QStringLiteral("faults"), QStringLiteral("Print up to N faults of each kind (default 3)."),
                      QStringLiteral("N"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("cells"), QStringLiteral("Print the laid-out cells of content page N."),
                      QStringLiteral("N")});
    parser.process(app);

    QTextStream out(stdout);
    const QList<quint32> seeds = parseSeeds(parser.value(QStringLiteral("seeds")));
    if (seeds.isEmpty()) {
        out << "no seeds in \"" << parser.value(QStringLiteral("seeds")) << "\"\n";
        return 2;
    }
    const QString keep = parser.value(QStringLiteral("keep"));
    if (!keep.isEmpty() && !QDir().mkpath(keep)) {
        out << "cannot make " << keep << "\n";
        return 2;
    }
    // Logging of the library's progress would drown the findings.
    QLoggingCategory::setFilterRules(QStringLiteral("velreport.*=false"));

    QTemporaryDir scratch;
    QMap<QString, int> failingSeedsByKind;
    int failed = 0;
    for (const quint32 seed : seeds) {
        RandomReport report(seed);
        const QString pdf = scratch.filePath(QStringLiteral("seed-%1.pdf").arg(seed));
        const QString xml = scratch.filePath(QStringLiteral("seed-%1.xml").arg(seed));
        if (!keep.isEmpty())
            report.saveTemplate(xml);
        report.report()->exportReport(pdf, VEL_Report::VELExportType::PDF);
        const QList<ReadingFault> faults =
            readExportedReport(report, pdf, parser.value(QStringLiteral("faults")).toInt());
        if (parser.isSet(QStringLiteral("cells")))
            printCells(out, report, parser.value(QStringLiteral("cells")).toInt());
        if (parser.isSet(QStringLiteral("shape")) && faults.isEmpty()) {
            out << "seed " << seed << ": reads back whole\n";
            for (const QString &line : report.shape())
                out << "    " << line << "\n";
        }
        if (!faults.isEmpty()) {
            ++failed;
            QSet<QString> kinds;
            for (const ReadingFault &fault : faults)
                kinds.insert(faultKindName(fault.kind) + (fault.inLayout ? QStringLiteral(" (layout)") : QString()));
            for (const QString &kind : kinds)
                ++failingSeedsByKind[kind];
            QStringList sorted = kinds.values();
            sorted.sort();
            out << "seed " << seed << ": " << sorted.join(QStringLiteral(", ")) << "\n";
            if (!parser.isSet(QStringLiteral("quiet"))) {
                for (const QString &line : report.shape())
                    out << "    " << line << "\n";
                for (const QString &line : faultLines(faults))
                    out << "  " << line << "\n";
            }
        }
        if (!keep.isEmpty() && (!faults.isEmpty() || parser.isSet(QStringLiteral("all")))) {
            const QString base = QDir(keep).filePath(QStringLiteral("seed-%1").arg(seed));
            writeFile(base + QStringLiteral(".tsv"), report.recordsText());
            for (const QString &suffix : {QStringLiteral(".xml"), QStringLiteral(".pdf")}) {
                QFile::remove(base + suffix);
                QFile::copy(suffix == QLatin1String(".xml") ? xml : pdf, base + suffix);
            }
        }
        QFile::remove(pdf);
        QFile::remove(xml);
        out.flush();
    }
    out << failed << " of " << seeds.size() << " seeds failed\n";
    for (auto it = failingSeedsByKind.cbegin(); it != failingSeedsByKind.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << " seeds\n";
    return failed == 0 ? 0 : 1;
}
