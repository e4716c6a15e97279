// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The forwards table driven by the keyboard alone, and the chain view's hops.

#include "forwards_editor.h"
#include "proxy_chain_view.h"
#include "widget_lookup.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

SSHForward written(ForwardKind kind, const QString& value) {
    return parseForward(kind, value.split(u' ', Qt::SkipEmptyParts), value).value();
}

// Types into whatever has the focus, as a user does: the cell editor once a key has opened it.
void type(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    QCoreApplication::processEvents(); // the item delegate commits an edit through a queued call
}

QStringList lines(const ForwardsTableModel& model) {
    QStringList lines;
    for (const SSHForward& forward : model.forwards())
        lines.append(forwardKeyword(forward.kind) + u' ' + formatForward(forward));
    return lines;
}

} // namespace

class TestForwardsEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableByKeyboard();
    void refusedLinesAreKept();
    void conflictsAreMarked();
    void chainHopsAskForTheirHost();
};

void TestForwardsEditor::tableByKeyboard() {
    ForwardsEditor editor;
    QAbstractItemModelTester tester(editor.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Odd spacing and a bracketed host: what the file says survives as long as the row is not edited.
    editor.model()->setForwards({written(ForwardKind::Local, QStringLiteral("8080  [web]:80"))});
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* table = find<QTableView>(&editor, QStringLiteral("forwardsTable"));
    QVERIFY(table);
    table->setFocus();
    table->setCurrentIndex(editor.model()->index(0, ForwardsTableModel::ListenColumn));
    QSignalSpy edited(&editor, &ForwardsEditor::forwardsEdited);

    // Insert adds a row after the current one and puts the cursor on its port.
    key(Qt::Key_Insert);
    QCOMPARE(editor.model()->rowCount(), 2);
    QCOMPARE(table->currentIndex(), editor.model()->index(1, ForwardsTableModel::ListenColumn));
    type(QStringLiteral("9090"));
    key(Qt::Key_Return);
    QCOMPARE(editor.model()->index(1, ForwardsTableModel::ListenColumn).data().toString(), u"9090"_qs);
    // No destination yet: marked, left out of what is written.
    QVERIFY(editor.model()->hasInvalidRows());
    QVERIFY(!editor.model()->index(1, 0).data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(lines(*editor.model()), QStringList{u"LocalForward 8080  [web]:80"_qs});

    key(Qt::Key_Tab);
    QCOMPARE(table->currentIndex().column(), int(ForwardsTableModel::DestinationColumn));
    type(QStringLiteral("db:5432"));
    key(Qt::Key_Return);
    QCOMPARE(editor.model()->index(1, ForwardsTableModel::DestinationColumn).data().toString(), u"db:5432"_qs);
    QVERIFY(!editor.model()->hasInvalidRows());

    // Alt+Up moves it first; the kind is picked with the arrow keys.
    key(Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(table->currentIndex().row(), 0);
    key(Qt::Key_Home);
    QCOMPARE(table->currentIndex().column(), int(ForwardsTableModel::KindColumn));
    key(Qt::Key_F2);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    QCOMPARE(lines(*editor.model()),
             (QStringList{u"RemoteForward 9090 db:5432"_qs, u"LocalForward 8080  [web]:80"_qs}));

    // An edit of the old row writes it afresh; Delete removes the current row.
    key(Qt::Key_Down);
    key(Qt::Key_End);
    key(Qt::Key_F2);
    key(Qt::Key_End);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type(QStringLiteral("443"));
    key(Qt::Key_Return);
    QCOMPARE(lines(*editor.model()), (QStringList{u"RemoteForward 9090 db:5432"_qs, u"LocalForward 8080 web:443"_qs}));
    key(Qt::Key_Up);
    key(Qt::Key_Delete);
    QCOMPARE(lines(*editor.model()), QStringList{u"LocalForward 8080 web:443"_qs});
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(edited.count(), 7); // insert, two cells, move, kind, destination, remove
}

void TestForwardsEditor::refusedLinesAreKept() {
    ForwardsTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<ForwardLine> file{{ForwardKind::Local, u"8080"_qs},
                                  {ForwardKind::Remote, u"\"9000\"   db:5432"_qs},
                                  {ForwardKind::Local, u"70000 web:80"_qs}};
    model.setLines(file);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.lines(), file); // nothing rewritten that was not edited, refused lines included
    QVERIFY(model.hasInvalidRows());
    QCOMPARE(model.index(2, ForwardsTableModel::ListenColumn).data().toString(), u"70000"_qs);
    QVERIFY(!model.index(2, 0).data(Qt::ToolTipRole).toString().isEmpty());

    // Fixing a refused row makes it a forward like the others.
    QVERIFY(model.setData(model.index(2, ForwardsTableModel::ListenColumn), u"7000"_qs, Qt::EditRole));
    QVERIFY(model.setData(model.index(0, ForwardsTableModel::DestinationColumn), u"[::1]:80"_qs, Qt::EditRole));
    QVERIFY(!model.hasInvalidRows());
    QCOMPARE(model.lines(), (QList<ForwardLine>{{ForwardKind::Local, u"8080 [::1]:80"_qs},
                                                {ForwardKind::Remote, u"\"9000\"   db:5432"_qs},
                                                {ForwardKind::Local, u"7000 web:80"_qs}}));
}

void TestForwardsEditor::conflictsAreMarked() {
    ForwardsTableModel model;
    model.setForwards({written(ForwardKind::Local, QStringLiteral("8080 web:80")),
                       written(ForwardKind::Dynamic, QStringLiteral("80"))});
    model.setOtherHosts({{QStringLiteral("other"), {written(ForwardKind::Local, QStringLiteral("*:8080 db:80"))}}},
                        1024);
    QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(model.index(0, 0).data(Qt::ToolTipRole) != model.index(1, 0).data(Qt::ToolTipRole));
    QVERIFY(!model.index(1, 0).data(Qt::ToolTipRole).toString().isEmpty());
    model.setOtherHosts({}, 0);
    QVERIFY(model.index(0, 0).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(model.index(1, 0).data(Qt::ToolTipRole).toString().isEmpty());
    QVERIFY(!model.hasInvalidRows());
}

void TestForwardsEditor::chainHopsAskForTheirHost() {
    ProxyChainView view;
    ProxyChain chain;
    chain.hops = {
        ProxyHop{u"bastion"_qs, u"bastion.example.com"_qs, u"jump"_qs, u"2022"_qs, {}, {}, false, true, false},
        ProxyHop{u"db"_qs, u"10.0.0.5"_qs, {}, {}, u"bastion"_qs, {}, false, false, false}};
    view.setChain(chain);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* list = find<QListWidget>(&view, QStringLiteral("proxyChainList"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QVERIFY(list->item(0)->text().contains(u"jump@bastion.example.com:2022"));
    QVERIFY(list->item(1)->text().contains(ProxyChainView::hopNotes(chain.hops[1]).join(u'\n')));
    QSignalSpy activated(&view, &ProxyChainView::hopActivated);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(activated.value(0).value(0).toString(), u"bastion"_qs);
}

QTEST_MAIN(TestForwardsEditor)
#include "test_forwards_editor.moc"
