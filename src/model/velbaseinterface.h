#ifndef VELBASEINTERFACE_H
#define VELBASEINTERFACE_H

#include <QtCore/QObject>

namespace VEL_Report {

class VELReportCore;

// Base of every report object, exporter and serializer: ties the object to
// the core whose factories made it.
class VELBaseInterface : public QObject
{
    Q_OBJECT
    // Declared again so that writing the property by name goes through the virtual setter.
    Q_PROPERTY(QString objectName READ objectName WRITE setObjectName)

public:
    explicit VELBaseInterface(QObject *parent = nullptr);

    VELReportCore *reportCore() const;
    void setReportCore(VELReportCore *core);

    // Renames only when the name differs.
    virtual void setObjectName(const QString &name);

private:
    VELReportCore *m_reportCore = nullptr;
};

} // namespace VEL_Report

#endif // VELBASEINTERFACE_H
