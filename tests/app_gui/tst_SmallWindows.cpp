// The question, conversion-note and splash windows, and the busy pointer.
#include "app/ProgramState.h"
#include "app/SettingsModel.h"
#include "app/gui/F_Msg.h"
#include "app/gui/F_MsgCon.h"
#include "app/gui/F_Start.h"
#include "app/gui/QtUserInteraction.h"
#include "app/gui/Twips.h"
#include "support/WholeTitle.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tavrelo;
using tavrelo::test::TitleCut;

namespace {

// The texts are keyed by message number. texts[0] is never stored, and numbers 1 to 10 and 44 to
// 47 are set; boxesAreWideEnoughForTheirTitles replaces 6 and 44 with its title.
SettingsModel Messages()
{
    SettingsModel model;
    const char* texts[] = {"", "Receive", "Send", "Settings", "", "", "Warning", "Do you wish to overwite or append data?",
                           "Append", "Overwite", "Cancel"};
    for (int n = 1; n <= 10; ++n)
        model.setMessage(n, texts[n]);
    model.setMessage(44, "Converting");
    model.setMessage(45, "Please Wait");
    model.setMessage(46, "Finished");
    model.setMessage(47, "Conversion finished");
    return model;
}

// Runs act on the modal window once it is up.
void WhenModal(std::function<void(QWidget*)> act)
{
    // A zero-time shot runs only once the event loop turns, which happens inside the modal loop of
    // the call that follows WhenModal. WhenModal must therefore come before that call, or the call
    // would block with nothing to answer it.
    QTimer::singleShot(0, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        act(QApplication::activeModalWidget());
    });
}

} // namespace

class SmallWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void questionAnswers_data();
    void questionAnswers();
    void questionShowsItsTexts();
    void conversionNoteAndFinishedMessage();
    void splashIsFramedPictureAndClosesOnClick();
    void busyPointerIsSetAndRestoredOnce();
    void boxesAreWideEnoughForTheirTitles_data();
    void boxesAreWideEnoughForTheirTitles();
};

// how is a button's object name, or "escape" or "close"; word is the answer expected back, and
// mode is the OutputFileMode expected after it.
void SmallWindowsTest::questionAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("mode");
    QTest::newRow("Append") << "ComAppend" << "Append" << 1;
    QTest::newRow("Overwite") << "ComOverwite" << "Overwite" << 2;
    QTest::newRow("Cancel") << "ComCancel" << "Cancel" << 0;
    QTest::newRow("Escape") << "escape" << "Cancel" << 0;
    QTest::newRow("close box") << "close" << "Cancel" << 0;
}

void SmallWindowsTest::questionAnswers()
{
    QFETCH(QString, how);
    QFETCH(QString, word);
    QFETCH(int, mode);
    const SettingsModel model = Messages();
    ProgramState state;
    // OutputFileMode starts at 1, so the Cancel, Escape and close rows show that it is set to 0
    // rather than left as it was.
    state.OutputFileMode = 1;
    WhenModal([how](QWidget* box) {
        if (how == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == "close")
            box->close();
        else
            box->findChild<QPushButton*>(how)->click();
    });
    QCOMPARE(AskAppendOrOverwrite(model, state, nullptr), word.toStdString());
    QCOMPARE(state.DialogAnswer, word.toStdString());
    QCOMPARE(state.OutputFileMode, mode);
}

void SmallWindowsTest::questionShowsItsTexts()
{
    const SettingsModel model = Messages();
    ProgramState state;
    QString title, question, buttons;
    // answerWhileOpen starts as "unset", so an empty result proves the action ran and that
    // DialogAnswer was empty while the question was up.
    std::string answerWhileOpen = "unset";
    WhenModal([&](QWidget* box) {
        title = box->windowTitle();
        // Minimised and brought back, as the user may while thinking it over.
        box->showMinimized();
        QTest::qWait(50);
        box->showNormal();
        QTest::qWait(50);
        question = box->findChild<QLabel*>("LbMsg")->text();
        for (const char* name : {"ComAppend", "ComOverwite", "ComCancel"})
            buttons += box->findChild<QPushButton*>(name)->text() + "|";
        answerWhileOpen = state.DialogAnswer;
        box->findChild<QPushButton*>("ComAppend")->click();
    });
    AskAppendOrOverwrite(model, state, nullptr);
    QCOMPARE(title, QString("Warning"));
    QCOMPARE(question, QString("Do you wish to overwite or append data?"));
    QCOMPARE(buttons, QString("Append|Overwite|Cancel|"));
    QCOMPARE(answerWhileOpen, std::string());
    QCOMPARE(state.DialogAnswer, std::string("Append"));
}

void SmallWindowsTest::conversionNoteAndFinishedMessage()
{
    const SettingsModel model = Messages();
    F_MsgCon note(model);
    // showConverting shows the note without making it modal and hides its OK button; it returns at
    // once.
    note.showConverting("job1.zvk");
    QVERIFY(note.isVisible());
    QVERIFY(!note.isModal());
    QCOMPARE(note.windowTitle(), QString("Converting"));
    QCOMPARE(note.Lb1()->text(), QString("Converting job1.zvk"));
    QCOMPARE(note.Lb2()->text(), QString("Please Wait"));
    QVERIFY(note.ComOK()->isHidden());

    bool oneLine = false;
    int okLeft = -1;
    // The finished message is modal, so it is answered from the event loop; it reuses the note's
    // first label for one line and shows the OK button.
    WhenModal([&](QWidget* box) {
        oneLine = note.Lb2()->isHidden() && note.Lb1()->text() == "Conversion finished" &&
                  box->windowTitle() == "Finished";
        okLeft = note.ComOK()->x();
        note.ComOK()->click();
    });
    note.showFinished();
    QVERIFY(oneLine);
    // (outer width - button width) / 2: (3375 + 120 - 855) / 2 twips.
    QCOMPARE(okLeft, TwipsToPixels(1320));
    QVERIFY(!note.isVisible());
}

void SmallWindowsTest::splashIsFramedPictureAndClosesOnClick()
{
    F_Start splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    // The splash is 261 by 261 pixels and has no frame.
    QCOMPARE(splash.size(), QSize(261, 261));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QTest::mouseClick(splash.findChild<QLabel*>("Im"), Qt::LeftButton);
    QVERIFY(!splash.isVisible());
}

// Qt stacks override cursors. After two true calls, one false leaves none, so a second true while
// busy does not push again, and an extra false does not pop anything.
void SmallWindowsTest::busyPointerIsSetAndRestoredOnce()
{
    QtUserInteraction interaction;
    interaction.setBusy(true);
    interaction.setBusy(true);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    interaction.setBusy(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    interaction.setBusy(false);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void SmallWindowsTest::boxesAreWideEnoughForTheirTitles_data()
{
    // "F_Msg" is the append-or-overwrite question, titled from message 6; "F_MsgCon" is the
    // conversion note, titled from message 44.
    QTest::addColumn<QString>("window"); // "box": a message box of the user interaction
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Select data file") << "box" << "Select data file" << "File not exist.";
    QTest::newRow("a title longer than its text") << "box" << "Nothing could be found in this file" << "No.";
    QTest::newRow("question") << "F_Msg" << "The target file exists already: append to it or overwrite it?" << "";
    QTest::newRow("conversion note") << "F_MsgCon" << "Converting the received data" << "";
}

// Under a window manager a title wider than its box is cut ("Se… le").
void SmallWindowsTest::boxesAreWideEnoughForTheirTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, text);
    SettingsModel model = Messages();
    model.setMessage(6, title.toStdString());
    model.setMessage(44, title.toStdString());
    // "not shown" stays if no modal window appears, so the check fails rather than passing on an
    // empty result.
    QString cut = "not shown";
    if (window != "F_MsgCon")
        WhenModal([&](QWidget* box) {
            // A window with another title records that title instead, so the failure says what was
            // shown; an empty result from TitleCut passes.
            cut = box->windowTitle() == title ? TitleCut(box) : "title " + box->windowTitle();
            box->close();
        });
    if (window == "box") {
        QtUserInteraction().message(text.toStdString(), MessageButtons::Ok, MessageIcon::Critical,
                                    title.toStdString());
    } else if (window == "F_Msg") {
        ProgramState state;
        AskAppendOrOverwrite(model, state, nullptr);
    } else {
        F_MsgCon note(model);
        note.showConverting("job.raw");
        cut = TitleCut(&note);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

QTEST_MAIN(SmallWindowsTest)
#include "tst_SmallWindows.moc"
