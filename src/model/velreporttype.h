#ifndef VELREPORTTYPE_H
#define VELREPORTTYPE_H

#include <QtCore/QObject>

namespace VEL_Report {

// Holder of the band, orientation and page-number enumerations; never instantiated.
class VELReportType : public QObject
{
    Q_OBJECT
public:
    enum BandFlag { Content = 0, Cover = 1, Directory = 2, Header = 3, Footer = 4, Water = 5 };
    Q_ENUM(BandFlag)
    enum OrientationFlag { Portrait = 0, Landscape = 1 };
    Q_ENUM(OrientationFlag)
    enum NoteNumberStyle { NoteNumberStyleArabic = 0, NoteNumberStyleOther = 1 };
    Q_ENUM(NoteNumberStyle)

private:
    VELReportType() = delete;
};

} // namespace VEL_Report

#endif // VELREPORTTYPE_H
