#include "model/fieldreference.h"
#include "model/itemcommand.h"
#include "model/velglobals.h"

#include "testsupport.h"

#include <QtTest/QtTest>

using namespace VEL_Report;
using TestSupport::TestRecord;

// Lets QTest keep the conditions in a data column and QFETCH read them back. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(VEL_Report::FieldConditions)

class tst_FieldReference : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void isFieldReference_data();
    void isFieldReference();
    void parseFieldReference_data();
    void parseFieldReference();
    void matchesConditions_data();
    void matchesConditions();
    void resolve_data();
    void resolve();
    void resolveMissingTableLeavesRegistryUnchanged();
    void resolveDistinguishesEmptyFromNull();
    void itemCommandStartsEmpty();
};

// The resolve tests register pointers to records on their own stack, so no entry may remain for
// the next row.
void tst_FieldReference::cleanup()
{
    dataRegistry.clear();
}

void tst_FieldReference::isFieldReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain reference") << "$F{t.f}" << true;
    QTest::newRow("inside text") << "Total: $F{t.f} units" << true;
    // Recognition asks for "$F" and a closing brace but not for the opening one, and it is
    // case-sensitive.
    QTest::newRow("no opening brace") << "$F}" << true;
    QTest::newRow("lower-case f") << "$f{t.f}" << false;
    QTest::newRow("no dollar") << "F{t.f}" << false;
    QTest::newRow("no closing brace") << "$F{t.f" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("null") << QString() << false;
}

void tst_FieldReference::isFieldReference()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    // The qualifier is needed: inside the class the plain name means the test slot, which hides
    // the function under test. The parse and match tests do the same.
    QCOMPARE(VEL_Report::isFieldReference(text), expected);
}

void tst_FieldReference::parseFieldReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("null");
    QTest::newRow("table and field") << "$F{orders.amount}" << "orders" << "amount" << false;
    // The first dot separates the parts, so "a.b.c" gives table "a" and field "b.c". With no dot,
    // or with nothing before it, both parts are null.
    QTest::newRow("field keeps later dots") << "$F{a.b.c}" << "a" << "b.c" << false;
    QTest::newRow("empty field") << "$F{a.}" << "a" << "" << false;
    QTest::newRow("no table") << "$F{amount}" << QString() << QString() << true;
    QTest::newRow("dot first") << "$F{.amount}" << QString() << QString() << true;
    // Splitting does not check for the marker: this text and the bare "t.f" below are no
    // references for isFieldReference(), yet they still yield a table and a field.
    QTest::newRow("no closing brace takes the rest") << "$F{t.f" << "t" << "f" << false;
    QTest::newRow("earlier brace is used") << "{x.y} $F{t.f}" << "x" << "y" << false;
    QTest::newRow("no braces") << "t.f" << "t" << "f" << false;
}

void tst_FieldReference::parseFieldReference()
{
    QFETCH(QString, text);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, null);
    const auto parsed = VEL_Report::parseFieldReference(text);
    QCOMPARE(parsed.first, table);
    QCOMPARE(parsed.second, field);
    // QString compares null and empty as equal, so the comparisons above cannot tell "$F{a.}" with
    // its empty field from a failed split.
    QCOMPARE(parsed.first.isNull(), null);
    QCOMPARE(parsed.second.isNull(), null);
}

void tst_FieldReference::matchesConditions_data()
{
    QTest::addColumn<FieldConditions>("conditions");
    QTest::addColumn<bool>("expected");
    QTest::newRow("empty list") << FieldConditions() << true;
    QTest::newRow("equal") << FieldConditions{{"id", "7"}} << true;
    // Values are compared as text, not as numbers, so "07" does not match "7".
    QTest::newRow("text differs") << FieldConditions{{"id", "07"}} << false;
    QTest::newRow("case differs") << FieldConditions{{"k", "KEY"}} << false;
    QTest::newRow("missing property") << FieldConditions{{"nothere", "7"}} << false;
    // Reading a missing property gives an invalid QVariant whose text is empty and would equal
    // this condition, so a match has to check first that the field exists.
    QTest::newRow("missing property, empty value") << FieldConditions{{"nothere", ""}} << false;
    QTest::newRow("dynamic property, empty value") << FieldConditions{{"dynamic", ""}} << false;
    QTest::newRow("empty name, empty value") << FieldConditions{{"", ""}} << false;
    QTest::newRow("missing property after a match") << FieldConditions{{"id", "7"}, {"nothere", ""}} << false;
    QTest::newRow("all pairs pass") << FieldConditions{{"id", "7"}, {"k", "key"}} << true;
    QTest::newRow("second pair fails") << FieldConditions{{"id", "7"}, {"k", "other"}} << false;
    QTest::newRow("null value equals empty condition") << FieldConditions{{"v", ""}} << true;
}

void tst_FieldReference::matchesConditions()
{
    QFETCH(FieldConditions, conditions);
    QFETCH(bool, expected);
    TestRecord record(QStringLiteral("key"));
    record.id = QStringLiteral("7");
    // Not a declared property, so not a field.
    record.setProperty("dynamic", QString());
    QCOMPARE(VEL_Report::matchesConditions(&record, conditions), expected);
}

void tst_FieldReference::resolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<FieldConditions>("conditions");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first record") << "$F{t.v}" << FieldConditions() << "x";
    QTest::newRow("condition selects second") << "$F{t.v}" << FieldConditions{{"k", "2"}} << "y";
    QTest::newRow("no record matches") << "$F{t.v}" << FieldConditions{{"k", "3"}} << QString();
    QTest::newRow("condition on a missing field with an empty value")
        << "$F{t.v}" << FieldConditions{{"nothere", ""}} << QString();
    QTest::newRow("unknown field") << "$F{t.w}" << FieldConditions() << QString();
    // "t.v" would split into a table and field that exist here, so the null result shows that the
    // marker is checked before the lookup.
    QTest::newRow("not a reference") << "t.v" << FieldConditions() << QString();
    QTest::newRow("unknown table") << "$F{u.v}" << FieldConditions() << QString();
    // The result is the field's value alone; the text around the reference is dropped, not filled
    // in.
    QTest::newRow("text around reference") << "Sum $F{t.v} EUR" << FieldConditions() << "x";
}

void tst_FieldReference::resolve()
{
    QFETCH(QString, text);
    QFETCH(FieldConditions, conditions);
    QFETCH(QString, expected);
    TestRecord a(QStringLiteral("1"), QStringLiteral("x"));
    TestRecord b(QStringLiteral("2"), QStringLiteral("y"));
    // The list order matters: without conditions both records match and a, the first, supplies
    // "x".
    dataRegistry.insert(QStringLiteral("t"), {&a, &b});
    const QString resolved = resolveFieldReference(text, conditions);
    QCOMPARE(resolved, expected);
    QCOMPARE(resolved.isNull(), expected.isNull());
}

void tst_FieldReference::resolveMissingTableLeavesRegistryUnchanged()
{
    QVERIFY(resolveFieldReference(QStringLiteral("$F{missing.f}"), {}).isNull());
    // Guards against a lookup through operator[], which would insert an empty entry for the
    // unknown table.
    QVERIFY(!dataRegistry.contains(QStringLiteral("missing")));
    QVERIFY(dataRegistry.isEmpty());
}

void tst_FieldReference::resolveDistinguishesEmptyFromNull()
{
    // A record that matches but lacks the field is passed over; an empty field is a value.
    QObject withoutField;
    TestRecord empty(QStringLiteral("1"), QStringLiteral(""));
    // With no conditions both objects match. The plain QObject has no field v, so the search has
    // to go on to the second one instead of giving up with null.
    dataRegistry.insert(QStringLiteral("t"), {&withoutField, &empty});
    const QString resolved = resolveFieldReference(QStringLiteral("$F{t.v}"), {});
    QVERIFY(!resolved.isNull());
    QVERIFY(resolved.isEmpty());
}

void tst_FieldReference::itemCommandStartsEmpty()
{
    ItemCommand command;
    QVERIFY(command.name.isEmpty());
    QVERIFY(command.arguments.isEmpty());
    QVERIFY(command.input.isEmpty());
    QVERIFY(command.results.isEmpty());
}

QTEST_GUILESS_MAIN(tst_FieldReference)
#include "tst_fieldreference.moc"
