/*
 * Holds one record as an array of 26 texts and offers it in two ways. The named getters and
 * setters serve the Qt properties, with one fixed slot per letter, while SetValue reaches the same
 * slots by number, as the chunk reader does when it fills a record. Both ways share m_fields, so a
 * value set by number is at once visible under its letter. Output dumps the slots in the same
 * order.
 */
#include "velmodeldataset.h"

#include "interfacelogging.h"

#include <utility>

namespace VEL_Report {

namespace {
// Must equal the size of m_fields in the header, since it bounds both the index check in SetValue
// and the loop in Output.
constexpr int fieldCount = 26;
} // namespace

// QStringLiteral("") is empty but not null, so a field that is never set still reads as a non-null
// text.
VELModelDataSet::VELModelDataSet()
{
    for (QString &field : m_fields)
        field = QStringLiteral("");
}

// The texts come by value and are moved into the array, so a temporary passed by the caller is not
// copied. The initialisers must stay in letter order, because their position alone decides the
// slot.
VELModelDataSet::VELModelDataSet(QString a, QString b, QString c, QString d, QString e, QString f,
                                 QString g, QString h, QString i, QString j, QString k, QString l,
                                 QString m, QString n, QString o, QString p, QString q, QString r,
                                 QString s, QString t, QString u, QString v, QString w, QString x,
                                 QString y, QString z)
    : m_fields{std::move(a), std::move(b), std::move(c), std::move(d), std::move(e), std::move(f), std::move(g), std::move(h), std::move(i), std::move(j), std::move(k), std::move(l), std::move(m), std::move(n), std::move(o), std::move(p), std::move(q), std::move(r), std::move(s), std::move(t), std::move(u), std::move(v), std::move(w), std::move(x), std::move(y), std::move(z)}
{
}

VELModelDataSet::~VELModelDataSet() = default;


// Each getter is the READ side of the property of its letter, and the slot is the letter's
// distance from a. QString shares its data implicitly, so returning by value is cheap and later
// changes to the field leave the returned text alone.
QString VELModelDataSet::a() const
{
    return m_fields[0];
}

QString VELModelDataSet::b() const
{
    return m_fields[1];
}

QString VELModelDataSet::c() const
{
    return m_fields[2];
}

QString VELModelDataSet::d() const
{
    return m_fields[3];
}

QString VELModelDataSet::e() const
{
    return m_fields[4];
}

QString VELModelDataSet::f() const
{
    return m_fields[5];
}

QString VELModelDataSet::g() const
{
    return m_fields[6];
}

QString VELModelDataSet::h() const
{
    return m_fields[7];
}

QString VELModelDataSet::i() const
{
    return m_fields[8];
}

QString VELModelDataSet::j() const
{
    return m_fields[9];
}

QString VELModelDataSet::k() const
{
    return m_fields[10];
}

QString VELModelDataSet::l() const
{
    return m_fields[11];
}

// Slot 12, as m is the thirteenth letter and counting starts at 0.
QString VELModelDataSet::m() const
{
    return m_fields[12];
}

QString VELModelDataSet::n() const
{
    return m_fields[13];
}

QString VELModelDataSet::o() const
{
    return m_fields[14];
}

QString VELModelDataSet::p() const
{
    return m_fields[15];
}

QString VELModelDataSet::q() const
{
    return m_fields[16];
}

QString VELModelDataSet::r() const
{
    return m_fields[17];
}

QString VELModelDataSet::s() const
{
    return m_fields[18];
}

QString VELModelDataSet::t() const
{
    return m_fields[19];
}

QString VELModelDataSet::u() const
{
    return m_fields[20];
}

QString VELModelDataSet::v() const
{
    return m_fields[21];
}

QString VELModelDataSet::w() const
{
    return m_fields[22];
}

QString VELModelDataSet::x() const
{
    return m_fields[23];
}

QString VELModelDataSet::y() const
{
    return m_fields[24];
}

QString VELModelDataSet::z() const
{
    return m_fields[25];
}

// The setters are the WRITE side of the properties and must use the same slots as the getters.
// They emit no signal, and the properties declare no NOTIFY, so a reader sees a new value only by
// reading again.
void VELModelDataSet::SetA(const QString &value)
{
    m_fields[0] = value;
}

void VELModelDataSet::SetB(const QString &value)
{
    m_fields[1] = value;
}

void VELModelDataSet::SetC(const QString &value)
{
    m_fields[2] = value;
}

void VELModelDataSet::SetD(const QString &value)
{
    m_fields[3] = value;
}

void VELModelDataSet::SetE(const QString &value)
{
    m_fields[4] = value;
}

void VELModelDataSet::SetF(const QString &value)
{
    m_fields[5] = value;
}

void VELModelDataSet::SetG(const QString &value)
{
    m_fields[6] = value;
}

void VELModelDataSet::SetH(const QString &value)
{
    m_fields[7] = value;
}

void VELModelDataSet::SetI(const QString &value)
{
    m_fields[8] = value;
}

void VELModelDataSet::SetJ(const QString &value)
{
    m_fields[9] = value;
}

void VELModelDataSet::SetK(const QString &value)
{
    m_fields[10] = value;
}

void VELModelDataSet::SetL(const QString &value)
{
    m_fields[11] = value;
}

void VELModelDataSet::SetM(const QString &value)
{
    m_fields[12] = value;
}

void VELModelDataSet::SetN(const QString &value)
{
    m_fields[13] = value;
}

void VELModelDataSet::SetO(const QString &value)
{
    m_fields[14] = value;
}

void VELModelDataSet::SetP(const QString &value)
{
    m_fields[15] = value;
}

void VELModelDataSet::SetQ(const QString &value)
{
    m_fields[16] = value;
}

void VELModelDataSet::SetR(const QString &value)
{
    m_fields[17] = value;
}

void VELModelDataSet::SetS(const QString &value)
{
    m_fields[18] = value;
}

void VELModelDataSet::SetT(const QString &value)
{
    m_fields[19] = value;
}

void VELModelDataSet::SetU(const QString &value)
{
    m_fields[20] = value;
}

void VELModelDataSet::SetV(const QString &value)
{
    m_fields[21] = value;
}

void VELModelDataSet::SetW(const QString &value)
{
    m_fields[22] = value;
}

void VELModelDataSet::SetX(const QString &value)
{
    m_fields[23] = value;
}

void VELModelDataSet::SetY(const QString &value)
{
    m_fields[24] = value;
}

// Slot 25 is the last one, fieldCount - 1.
void VELModelDataSet::SetZ(const QString &value)
{
    m_fields[25] = value;
}

// The check lets the chunk reader pass on every field number it counted: a chunk run with 28
// fields fills a to z, and numbers 26 and 27 are dropped here.
void VELModelDataSet::SetValue(int index, const QString &value)
{
    if (index >= 0 && index < fieldCount)
        m_fields[index] = value;
}

void VELModelDataSet::Output() const
{
    for (int i = 0; i < fieldCount; ++i) {
        // The letter is computed from the slot: i = 2 gives "m_c:". This holds as long as slots
        // follow the alphabet.
        const QByteArray label = QByteArray("m_") + char('a' + i) + ':';
        // The label goes in as a plain C string because QDebug would put quotes around a
        // QByteArray; the field, a QString, is printed quoted, which makes empty texts and outer
        // blanks visible.
        qCDebug(lcRecordDump).nospace() << label.constData() << ' ' << m_fields[i] << '\n';
    }
}

} // namespace VEL_Report
