#ifndef VELBANDDIRECTORY_H
#define VELBANDDIRECTORY_H

#include "velbandinterface.h"

#include <QtCore/QString>
#include <QtGui/QFont>

namespace VEL_Report {

class VELBandFooter;
class VELBandHeader;
class VELBandDirectoryPrivate;

// The directory (table of contents) band; supplies the directory title.
class VELBandDirectory : public VELBandInterface
{
    Q_OBJECT
    Q_PROPERTY(int pagenum READ pagenum WRITE setPagenum)
    Q_PROPERTY(int dirtype READ dirtype WRITE setDirtype)
    Q_PROPERTY(bool manual READ manual WRITE setManual)
    Q_PROPERTY(int dirgrade READ dirgrade WRITE setDirgrade)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QFont namefont READ namefont WRITE setNamefont)
    Q_PROPERTY(int namealgin READ namealgin WRITE setNamealgin)

public:
    explicit VELBandDirectory(QObject *parent = nullptr);

    int pagenum() const;
    void setPagenum(int pagenum);
    int dirtype() const;
    void setDirtype(int dirtype);
    bool manual() const;
    void setManual(bool manual);
    int dirgrade() const;
    void setDirgrade(int dirgrade);
    // The directory title, not the object name.
    QString name() const;
    void setName(const QString &name);
    QFont namefont() const;
    void setNamefont(const QFont &namefont);
    int namealgin() const;
    void setNamealgin(int namealgin);

    // The first direct child of that band class, or null; deeper bands are not found.
    VELBandHeader *headerBand() const;
    VELBandFooter *footerBand() const;

    VELBaseItemInterface *create(QObject *parent) const override;
    VELBaseItemInterface *clone() const override;

protected:
    VELBandDirectory(VELBandDirectoryPrivate *d, QObject *parent);

private:
    Q_DECLARE_PRIVATE(VELBandDirectory)
};

} // namespace VEL_Report

#endif // VELBANDDIRECTORY_H
