#ifndef VELREPORT_VELMODELDATASET_H
#define VELREPORT_VELMODELDATASET_H

#include "veldataset.h"
#include "velreportglobal.h"

#include <QtCore/QString>

namespace VEL_Report {

// One record of 26 text fields named a to z (field index 0 to 25), the record
// the library makes from a host's buffers and that hosts may build for
// VELReportCore::LoadData. Made without a parent; whoever registers it
// deletes it.
class VELREPORT_EXPORT VELModelDataSet : public VELDataSet
{
    Q_OBJECT
    Q_PROPERTY(QString a READ a WRITE SetA)
    Q_PROPERTY(QString b READ b WRITE SetB)
    Q_PROPERTY(QString c READ c WRITE SetC)
    Q_PROPERTY(QString d READ d WRITE SetD)
    Q_PROPERTY(QString e READ e WRITE SetE)
    Q_PROPERTY(QString f READ f WRITE SetF)
    Q_PROPERTY(QString g READ g WRITE SetG)
    Q_PROPERTY(QString h READ h WRITE SetH)
    Q_PROPERTY(QString i READ i WRITE SetI)
    Q_PROPERTY(QString j READ j WRITE SetJ)
    Q_PROPERTY(QString k READ k WRITE SetK)
    Q_PROPERTY(QString l READ l WRITE SetL)
    Q_PROPERTY(QString m READ m WRITE SetM)
    Q_PROPERTY(QString n READ n WRITE SetN)
    Q_PROPERTY(QString o READ o WRITE SetO)
    Q_PROPERTY(QString p READ p WRITE SetP)
    Q_PROPERTY(QString q READ q WRITE SetQ)
    Q_PROPERTY(QString r READ r WRITE SetR)
    Q_PROPERTY(QString s READ s WRITE SetS)
    Q_PROPERTY(QString t READ t WRITE SetT)
    Q_PROPERTY(QString u READ u WRITE SetU)
    Q_PROPERTY(QString v READ v WRITE SetV)
    Q_PROPERTY(QString w READ w WRITE SetW)
    Q_PROPERTY(QString x READ x WRITE SetX)
    Q_PROPERTY(QString y READ y WRITE SetY)
    Q_PROPERTY(QString z READ z WRITE SetZ)

public:
    // All fields empty (not null).
    VELModelDataSet();
    // The fields a to z take the values in order.
    VELModelDataSet(QString a, QString b, QString c, QString d, QString e, QString f,
                    QString g, QString h, QString i, QString j, QString k, QString l,
                    QString m, QString n, QString o, QString p, QString q, QString r,
                    QString s, QString t, QString u, QString v, QString w, QString x,
                    QString y, QString z);
    ~VELModelDataSet() override;

    QString a() const;
    QString b() const;
    QString c() const;
    QString d() const;
    QString e() const;
    QString f() const;
    QString g() const;
    QString h() const;
    QString i() const;
    QString j() const;
    QString k() const;
    QString l() const;
    QString m() const;
    QString n() const;
    QString o() const;
    QString p() const;
    QString q() const;
    QString r() const;
    QString s() const;
    QString t() const;
    QString u() const;
    QString v() const;
    QString w() const;
    QString x() const;
    QString y() const;
    QString z() const;

    void SetA(const QString &value);
    void SetB(const QString &value);
    void SetC(const QString &value);
    void SetD(const QString &value);
    void SetE(const QString &value);
    void SetF(const QString &value);
    void SetG(const QString &value);
    void SetH(const QString &value);
    void SetI(const QString &value);
    void SetJ(const QString &value);
    void SetK(const QString &value);
    void SetL(const QString &value);
    void SetM(const QString &value);
    void SetN(const QString &value);
    void SetO(const QString &value);
    void SetP(const QString &value);
    void SetQ(const QString &value);
    void SetR(const QString &value);
    void SetS(const QString &value);
    void SetT(const QString &value);
    void SetU(const QString &value);
    void SetV(const QString &value);
    void SetW(const QString &value);
    void SetX(const QString &value);
    void SetY(const QString &value);
    void SetZ(const QString &value);

    // Sets the field of that index (0 a ... 25 z); any other index changes nothing.
    void SetValue(int index, const QString &value);
    // Writes one debug line per field, a to z ("m_a:" and the text), to the
    // velreport.interface.records category (off by default).
    void Output() const;

private:
    Q_DISABLE_COPY(VELModelDataSet)

    QString m_fields[26];
};

} // namespace VEL_Report

#endif // VELREPORT_VELMODELDATASET_H
