#include "model/directorynode.h"
#include "model/directorytree.h"
#include "model/textfragment.h"
#include "model/velglobals.h"
#include "model/velparagraph.h"

#include <QtTest/QtTest>

using namespace VEL_Report;

namespace {

// Derives the grade from the dots in the number: "1.3.1" has two, so its grade text is "3" and its
// number text "1.3.1 " with a trailing space, which numbers() trims again.
DirectoryNode *makeNode(const QString &number)
{
    return new DirectoryNode(QString(), QString::number(number.count(QLatin1Char('.')) + 1),
                             number + QLatin1Char(' '));
}

QStringList numbers(const QList<DirectoryNode *> &nodes)
{
    QStringList texts;
    for (const DirectoryNode *node : nodes)
        texts << node->numberText.trimmed();
    return texts;
}

// A tree with a known shape: 1 (1.1, 1.2, 1.3 (1.3.1)), 2 (2.1), 3.
struct Fixture
{
    Fixture()
        : root(new DirectoryNode(QStringLiteral("root")))
        , tree(root)
    {
        // Parents go in before their children: nodes.value() gives nullptr for a number not yet
        // added, and appendChild() refuses a null parent.
        add("1", root);
        add("1.1", nodes.value("1"));
        add("1.2", nodes.value("1"));
        add("1.3", nodes.value("1"));
        add("1.3.1", nodes.value("1.3"));
        add("2", root);
        add("2.1", nodes.value("2"));
        add("3", root);
    }

    void add(const QString &number, DirectoryNode *parent)
    {
        DirectoryNode *node = makeNode(number);
        // A failing QVERIFY returns from add() alone, so the node would be missing from the hash
        // while the constructor and the test function carry on.
        QVERIFY(tree.appendChild(node, parent));
        nodes.insert(number, node);
    }

    // Declared before tree because members are initialised in this order and tree takes root. The
    // fixture deletes no nodes itself; they go with the tree.
    DirectoryNode *root;
    DirectoryTree tree;
    QHash<QString, DirectoryNode *> nodes;
};

} // namespace

class tst_DirectoryTree : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void nodeConstruction();
    void appendRunsCopies();
    void sameGrade();
    void rootAlone();
    void walkAndLinks();
    void appendRefusals_data();
    void appendRefusals();
    void removeLeaf_data();
    void removeLeaf();
    void removeRefusals();
    void startAndRelease();
};

// Runs after each test function and data row. The counters need their own clear, since
// releaseDirectoryTree() leaves them standing, as startAndRelease() shows.
void tst_DirectoryTree::cleanup()
{
    releaseDirectoryTree();
    headingCounters.clear();
}

void tst_DirectoryTree::nodeConstruction()
{
    DirectoryNode root(QStringLiteral("root"));
    QVERIFY(!root.parent && !root.previous && !root.next && !root.firstChild);
    QVERIFY(root.runs.isEmpty());
    QVERIFY(root.gradeText.isEmpty() && root.numberText.isEmpty() && root.pageText.isEmpty());

    DirectoryNode heading(QStringLiteral("name"), QStringLiteral("3"), QStringLiteral("2.1.3 "));
    QCOMPARE(heading.gradeText, QStringLiteral("3"));
    QCOMPARE(heading.numberText, QStringLiteral("2.1.3 "));
    QVERIFY(heading.pageText.isEmpty());
    QVERIFY(!heading.parent && !heading.firstChild);
}

void tst_DirectoryTree::appendRunsCopies()
{
    QList<TextFragment *> fragments{makeTextFragment(QStringLiteral("Intro"), QFont(), QPen(Qt::red), 32, 1, 33, 1, 0),
                                    nullptr,
                                    makeTextFragment(QStringLiteral("duction"), QFont(), QPen(), 128, 1, 20, 0, 0)};
    fragments.first()->drawHeight = 12.0;

    DirectoryNode node(QString(), QStringLiteral("1"), QStringLiteral("1 "));
    // Calls add up instead of replacing: the first gives one run, the second two more because it
    // skips the null entry, so "Intro" stands at index 0 and 1.
    node.appendRuns({fragments.first()});
    node.appendRuns(fragments);
    QCOMPARE(node.runs.size(), 3);
    QCOMPARE(node.runs.at(0)->text, QStringLiteral("Intro"));
    QCOMPARE(node.runs.at(1)->text, QStringLiteral("Intro"));
    QCOMPARE(node.runs.at(2)->text, QStringLiteral("duction"));
    // Copies with the format of the originals, as TextFragment::copyFrom makes them.
    QVERIFY(node.runs.at(1) != fragments.first());
    QCOMPARE(node.runs.at(1)->pen.color(), QColor(Qt::red));
    QCOMPARE(node.runs.at(1)->valign, 32);
    QCOMPARE(node.runs.at(1)->pixelSize, 33);
    QCOMPARE(node.runs.at(1)->spaceFlag, 0);
    QCOMPARE(node.runs.at(1)->drawHeight, 0.0);

    // The caller's fragments stay its own and unchanged; the node frees its copies.
    node.runs.first()->text = QStringLiteral("changed");
    QCOMPARE(fragments.first()->text, QStringLiteral("Intro"));
    QCOMPARE(fragments.first()->spaceFlag, 1);
    // The node is still alive and frees its own runs when it goes out of scope, so a fragment
    // shared with it would be deleted twice.
    deleteFragments(fragments);
}

void tst_DirectoryTree::sameGrade()
{
    // The numbers differ while the grades match, so only the grade text can decide the result. A
    // null argument counts as a different grade.
    DirectoryNode a(QString(), QStringLiteral("2"), QStringLiteral("1.1 "));
    DirectoryNode b(QString(), QStringLiteral("2"), QStringLiteral("3.4 "));
    DirectoryNode c(QString(), QStringLiteral("1"), QStringLiteral("2 "));
    QVERIFY(a.sameGrade(&b));
    QVERIFY(!a.sameGrade(&c));
    QVERIFY(!a.sameGrade(nullptr));
}

void tst_DirectoryTree::rootAlone()
{
    auto *root = new DirectoryNode(QStringLiteral("root"));
    DirectoryTree tree(root);
    QCOMPARE(tree.root(), root);
    QVERIFY(tree.preorderNodes().isEmpty());
    QVERIFY(tree.contains(root));
    QVERIFY(!tree.contains(nullptr));
    // Braces are needed: with parentheses around QString() the line would declare a function
    // instead of a node.
    DirectoryNode outside{QString()};
    QVERIFY(!tree.contains(&outside));
}

void tst_DirectoryTree::walkAndLinks()
{
    Fixture f;
    // The walk leaves out the root and visits a node's children before its next sibling, so 1.3.1
    // comes ahead of 2.
    QCOMPARE(numbers(f.tree.preorderNodes()), (QStringList{"1", "1.1", "1.2", "1.3", "1.3.1", "2", "2.1", "3"}));
    for (DirectoryNode *node : f.tree.preorderNodes())
        QVERIFY(f.tree.contains(node));

    // Children hang from the first child along the next links, with parent and previous set.
    DirectoryNode *one = f.nodes.value("1");
    QCOMPARE(f.root->firstChild, one);
    QVERIFY(!one->previous);
    QCOMPARE(one->next, f.nodes.value("2"));
    QCOMPARE(f.nodes.value("3")->previous, f.nodes.value("2"));
    QVERIFY(!f.nodes.value("3")->next);
    QCOMPARE(one->firstChild, f.nodes.value("1.1"));
    QCOMPARE(f.nodes.value("1.2")->previous, f.nodes.value("1.1"));
    QCOMPARE(f.nodes.value("1.1")->next, f.nodes.value("1.2"));
    QCOMPARE(f.nodes.value("1.3.1")->parent, f.nodes.value("1.3"));
    QVERIFY(!f.root->parent);
}

// Rows name node and parent by kind, because they are built before the fixture exists; pick()
// turns the names into pointers. Hanging the root below a member, or a leaf below itself, would
// close a loop in the tree.
void tst_DirectoryTree::appendRefusals_data()
{
    QTest::addColumn<QString>("nodeKind");
    QTest::addColumn<QString>("parentKind");
    QTest::newRow("null node") << "null" << "root";
    QTest::newRow("null parent") << "fresh" << "null";
    QTest::newRow("root as node") << "root" << "member";
    QTest::newRow("node in the tree") << "member" << "root";
    QTest::newRow("leaf in the tree under itself") << "leaf" << "leaf";
    QTest::newRow("node with a parent link") << "withParent" << "root";
    QTest::newRow("node with a sibling link") << "withNext" << "root";
    QTest::newRow("node with a child link") << "withChild" << "root";
    QTest::newRow("parent outside the tree") << "fresh" << "outside";
}

void tst_DirectoryTree::appendRefusals()
{
    QFETCH(QString, nodeKind);
    QFETCH(QString, parentKind);
    Fixture f;
    DirectoryNode outside(QString(), QStringLiteral("1"), QStringLiteral("9 "));
    DirectoryNode fresh(QString(), QStringLiteral("1"), QStringLiteral("8 "));
    DirectoryNode linked(QString(), QStringLiteral("1"), QStringLiteral("7 "));
    // Sets one link per row, so each of the three has to be enough for a refusal by itself.
    if (nodeKind == QLatin1String("withParent"))
        linked.parent = &outside;
    else if (nodeKind == QLatin1String("withNext"))
        linked.next = &outside;
    else if (nodeKind == QLatin1String("withChild"))
        linked.firstChild = &outside;

    auto pick = [&](const QString &kind) -> DirectoryNode * {
        if (kind == QLatin1String("root"))
            return f.root;
        if (kind == QLatin1String("member"))
            return f.nodes.value("1.3");
        if (kind == QLatin1String("leaf"))
            return f.nodes.value("3");
        if (kind == QLatin1String("fresh"))
            return &fresh;
        if (kind == QLatin1String("outside"))
            return &outside;
        // The three "with" kinds share one node that already carries the link for this row; "null"
        // falls through to nullptr.
        if (kind.startsWith(QLatin1String("with")))
            return &linked;
        return nullptr;
    };
    DirectoryNode *node = pick(nodeKind);
    // Recorded before the call, since the refused node may be a member whose place and links must
    // survive.
    const QList<DirectoryNode *> order = f.tree.preorderNodes();
    const DirectoryNode *oldParent = node ? node->parent : nullptr;
    const DirectoryNode *oldNext = node ? node->next : nullptr;

    QVERIFY(!f.tree.appendChild(node, pick(parentKind)));
    QCOMPARE(f.tree.preorderNodes(), order);
    QVERIFY(!f.tree.contains(&fresh));
    QVERIFY(!f.tree.contains(&linked));
    if (node) {
        QCOMPARE(node->parent, oldParent);
        QCOMPARE(node->next, oldNext);
    }
    QVERIFY(!outside.firstChild);
    // The refused stack nodes stay the caller's: the tree must not free them.
}

// The leaves differ in their siblings: 1.1 has only a next one, 1.2 has both, 2.1 has none and 3
// has only a previous one.
void tst_DirectoryTree::removeLeaf_data()
{
    QTest::addColumn<QString>("leaf");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first child") << "1.1" << QStringList{"1", "1.2", "1.3", "1.3.1", "2", "2.1", "3"};
    QTest::newRow("middle child") << "1.2" << QStringList{"1", "1.1", "1.3", "1.3.1", "2", "2.1", "3"};
    QTest::newRow("only child") << "2.1" << QStringList{"1", "1.1", "1.2", "1.3", "1.3.1", "2", "3"};
    QTest::newRow("last child") << "3" << QStringList{"1", "1.1", "1.2", "1.3", "1.3.1", "2", "2.1"};
}

void tst_DirectoryTree::removeLeaf()
{
    QFETCH(QString, leaf);
    QFETCH(QStringList, after);
    Fixture f;
    DirectoryNode *node = f.nodes.value(leaf);
    // The neighbours are read now because removeLeaf() frees the node, so its links cannot be
    // followed afterwards.
    DirectoryNode *parent = node->parent;
    DirectoryNode *previous = node->previous;
    DirectoryNode *next = node->next;
    QList<TextFragment *> runs{makeTextFragment(QStringLiteral("run"), QFont(), QPen(), 128, 0, 20, 0, 0)};
    node->appendRuns(runs);
    deleteFragments(runs);

    QVERIFY(f.tree.removeLeaf(node));
    QVERIFY(!f.tree.contains(node));
    QCOMPARE(numbers(f.tree.preorderNodes()), after);
    // Without a previous sibling the parent's first child moves on: removing 1.1 makes it 1.2,
    // removing 2.1 makes it null. Otherwise the previous sibling takes over the link, so removing
    // 1.2 joins 1.1 to 1.3.
    if (!previous)
        QCOMPARE(parent->firstChild, next);
    else
        QCOMPARE(previous->next, next);
    if (next)
        QCOMPARE(next->previous, previous);

    // The freed node is out of the tree: nothing is hung below it or removed twice.
    DirectoryNode orphan{QString()};
    QVERIFY(!f.tree.appendChild(&orphan, node));
    QVERIFY(!f.tree.removeLeaf(node));
}

void tst_DirectoryTree::removeRefusals()
{
    Fixture f;
    const QList<DirectoryNode *> order = f.tree.preorderNodes();
    DirectoryNode outside{QString()};
    // 1.3 still has 1.3.1 below it, so it is not a leaf.
    QVERIFY(!f.tree.removeLeaf(f.nodes.value("1.3")));
    QVERIFY(!f.tree.removeLeaf(f.root));
    QVERIFY(!f.tree.removeLeaf(&outside));
    QVERIFY(!f.tree.removeLeaf(nullptr));
    QCOMPARE(f.tree.preorderNodes(), order);
    QVERIFY(f.tree.contains(f.root));

    // A childless root stays as well.
    DirectoryTree lone(new DirectoryNode(QStringLiteral("root")));
    // By shape this root is a leaf, so the refusal has to come from its being the root.
    QVERIFY(!lone.removeLeaf(lone.root()));
    QVERIFY(lone.contains(lone.root()));
}

void tst_DirectoryTree::startAndRelease()
{
    QVERIFY(!directoryTree && !directoryRoot);
    // A leftover count, so that the empty table checked below is the work of startDirectoryTree().
    headingCounters.insert(4, 9);
    startDirectoryTree();
    QVERIFY(directoryTree && directoryRoot);
    QCOMPARE(directoryTree->root(), directoryRoot);
    QVERIFY(directoryTree->preorderNodes().isEmpty());
    QVERIFY(headingCounters.isEmpty());

    VELParagraph paragraph;
    paragraph.setGrade(1);
    DirectoryNode *node = paragraph.createDirectoryNode();
    QVERIFY(node);
    // The exporter extends a node's runs; the node frees them with the tree.
    node->runs << makeTextFragment(QStringLiteral("leader"), QFont(), QPen(), 128, 0, 20, 0, 0);
    QCOMPARE(lastHeadingNode.value(1), node);

    // A new start frees the standing tree and empties both tables.
    startDirectoryTree();
    QVERIFY(lastHeadingNode.isEmpty());
    QVERIFY(headingCounters.isEmpty());
    // No grade 1 heading precedes this one in the new tree, so the missing level counts as 0 and
    // the number is "0.1 ". Had the first paragraph's count survived the restart, the number would
    // not start with 0.
    paragraph.setGrade(2);
    QVERIFY(paragraph.createDirectoryNode());
    QCOMPARE(paragraph.identification(), QStringLiteral("0.1 "));

    // Release frees every node and forgets the last headings; counting goes on.
    releaseDirectoryTree();
    QVERIFY(!directoryTree && !directoryRoot);
    QVERIFY(lastHeadingNode.isEmpty());
    // Without a tree no node is made, yet the number goes from "0.1 " to "0.2 ": a null result
    // does not mean that the heading was left uncounted.
    QVERIFY(!paragraph.createDirectoryNode());
    QCOMPARE(paragraph.identification(), QStringLiteral("0.2 "));
    // Releasing again with no tree standing has to work, as cleanup() does the same after tests
    // that start no global tree.
    releaseDirectoryTree();
}

QTEST_MAIN(tst_DirectoryTree)

#include "tst_directorytree.moc"
