#include "wordparagraph.h"

#include "wordcontainer.h"

namespace VEL_Report {

std::shared_ptr<WordBlock> WordParagraph::clone() const
{
    auto copy = std::make_shared<WordParagraph>(*this);
    copy->parent = nullptr;
    if (sectionEnd)
        copy->sectionEnd = std::make_shared<WordSection>(*sectionEnd);
    return copy;
}

void WordParagraph::grown(int delta)
{
    if (parent && delta != 0)
        parent->blockGrew(this, delta);
}

} // namespace VEL_Report
