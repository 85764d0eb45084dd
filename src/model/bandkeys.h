#ifndef BANDKEYS_H
#define BANDKEYS_H

#include <QtCore/QString>

namespace VEL_Report {

// The object names that tie the laid-out report together: the report's
// render tables and pages are named after the band they come from, and a
// render cell placed on a page is named PlacedCellName.
namespace BandKey {
inline const QString Cover = QStringLiteral("COVER");
inline const QString Content = QStringLiteral("CONTENT");
inline const QString Directory = QStringLiteral("DIR");
inline const QString Watermark = QStringLiteral("WATER");
// Page header and footer tables, laid out for portrait and for landscape pages.
inline const QString HeaderPortrait = QStringLiteral("HEADER-P");
inline const QString HeaderLandscape = QStringLiteral("HEADER-L");
inline const QString FooterPortrait = QStringLiteral("FOOTER-P");
inline const QString FooterLandscape = QStringLiteral("FOOTER-L");
} // namespace BandKey

inline const QString PlacedCellName = QStringLiteral("CONST");

} // namespace VEL_Report

#endif // BANDKEYS_H
