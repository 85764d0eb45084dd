#include "wordmodel.h"

#include <algorithm>
#include <cmath>

namespace VEL_Report {

bool WordCharFormat::operator==(const WordCharFormat &other) const
{
    return name == other.name && qFuzzyCompare(size + 1.0, other.size + 1.0)
        && bold == other.bold && italic == other.italic && superscript == other.superscript
        && subscript == other.subscript && color == other.color;
}

void WordPicture::setWidth(double points)
{
    if (lockAspectRatio && width > 0)
        height = height * points / width;
    width = points;
}

void WordPicture::setHeight(double points)
{
    if (lockAspectRatio && height > 0)
        width = width * points / height;
    height = points;
}

} // namespace VEL_Report
