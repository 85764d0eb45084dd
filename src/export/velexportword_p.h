#ifndef VELEXPORTWORD_P_H
#define VELEXPORTWORD_P_H

#include "velexportinterface_p.h"

#include <memory>

class QWord;

namespace VEL_Report {

class VELExportWORDPrivate : public VELExportInterfacePrivate
{
public:
    explicit VELExportWORDPrivate(VELReport *report = nullptr);
    ~VELExportWORDPrivate() override;

    std::unique_ptr<QWord> word;
    // Sections made so far; the content, with header and footer, is the last.
    int sectionCount = 1;
};

} // namespace VEL_Report

#endif // VELEXPORTWORD_P_H
