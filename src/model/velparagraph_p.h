/*
 * Holds a paragraph's settings and its last heading number; a clone keeps that number until
 * createDirectoryNode assigns a new one.
 */
#ifndef VELPARAGRAPH_P_H
#define VELPARAGRAPH_P_H

#include "veliteminterface_p.h"

#include <QtCore/QString>

namespace VEL_Report {

class VELParagraphPrivate : public VELItemInterfacePrivate
{
public:
    VELParagraphPrivate() = default;
    VELParagraphPrivate(const VELParagraphPrivate &other) = default;

    // Below 1, createDirectoryNode counts nothing and leaves identification alone.
    int grade = 0;
    int firstident = 0;
    bool showgrade = false;
    QString identification = QStringLiteral("");
    int fontpixelsize = 30;
    double linespace = 0.0;
    double distancebefore = 0.0;
    double distanceafter = 0.0;
};

} // namespace VEL_Report

#endif // VELPARAGRAPH_P_H
