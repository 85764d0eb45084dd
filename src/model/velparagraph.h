#ifndef VELPARAGRAPH_H
#define VELPARAGRAPH_H

#include "veliteminterface.h"

#include <QtCore/QString>

namespace VEL_Report {

class DirectoryNode;
class VELParagraphPrivate;

// The content of a table cell: texts and images laid out one after the other
// into one block, with its spacing, first-line indent and heading level.
// Passes values and commands to its items.
class VELParagraph : public VELItemInterface
{
    Q_OBJECT
    Q_PROPERTY(QString identification READ identification WRITE setIdentification)
    Q_PROPERTY(int firstident READ firstident WRITE setFirstident)
    Q_PROPERTY(int grade READ grade WRITE setGrade)
    Q_PROPERTY(bool showgrade READ showgrade WRITE setShowgrade)
    Q_PROPERTY(int fontpixelsize READ fontpixelsize WRITE setFontpixelsize)
    Q_PROPERTY(double linespace READ linespace WRITE setLinespace)
    Q_PROPERTY(double distancebefore READ distancebefore WRITE setDistancebefore)
    Q_PROPERTY(double distanceafter READ distanceafter WRITE setDistanceafter)

public:
    explicit VELParagraph(QObject *parent = nullptr);

    // The heading number text last given, such as "2.1 ".
    QString identification() const;
    void setIdentification(const QString &identification);
    // First-line indent in blanks.
    int firstident() const;
    void setFirstident(const int &firstident);
    // Heading level; 0 is no heading.
    int grade() const;
    void setGrade(const int &grade);
    // Whether the number is shown in front of the content.
    bool showgrade() const;
    void setShowgrade(const bool &showgrade);
    int fontpixelsize() const;
    void setFontpixelsize(const int &fontpixelsize);
    // Extra space per line, and above and below the text, in pixels.
    double linespace() const;
    void setLinespace(const double &linespace);
    double distancebefore() const;
    void setDistancebefore(const double &distancebefore);
    double distanceafter() const;
    void setDistanceafter(const double &distanceafter);

    // The first direct child item, or null.
    VELBaseItemInterface *findDirectItemChild() const;

    // Numbers a heading from the process-wide counters, stores the number in
    // identification and, during an export, hangs a new node for it into the
    // directory tree. Returns that node (owned by the tree; the caller adds
    // the runs), or null when the paragraph is no heading or no tree stands.
    DirectoryNode *createDirectoryNode();

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *copy(bool withChildren, bool topLevel) const override;
    // The value reaches every direct child item with index 0.
    void setValue(const QString &value, int index) override;
    // A command without a name reaches nobody.
    void handleCommand(ItemCommand &command) override;
    VELBaseItemInterface *clone() const override;

protected:
    VELParagraph(VELParagraphPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELParagraph)
};

} // namespace VEL_Report

#endif // VELPARAGRAPH_H
