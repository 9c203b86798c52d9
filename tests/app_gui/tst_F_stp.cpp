// The setup-mode text editor over a small window of its own: what it shows for each
// kind of member, what OK and Cancel do, the font dialog, and the mended faults.
#include "app/gui/F_stp.h"
#include "app/gui/SetupEditing.h"
#include "platform/UserInteraction.h"
#include "support/EditorDriver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

// A window with a label, a frame and a text box reached through a frame laid over it.
struct Window {
    explicit Window(RecordingInteraction& ui, bool setupMode = true)
    {
        widget = std::make_unique<QWidget>();
        widget->setWindowTitle("Sample");
        widget->resize(400, 300);
        label = new QLabel("&Port:", widget.get());
        label->setGeometry(10, 10, 100, 20);
        label->setToolTip("Serial port");
        QFont font = label->font();
        font.setFamily("MS Sans Serif");
        font.setPointSizeF(8.25);
        label->setFont(font);
        frame = new QGroupBox("Source:", widget.get());
        frame->setGeometry(10, 40, 200, 100);
        box = new QLineEdit(widget.get());
        box->setGeometry(10, 160, 150, 22);
        box->setText("job.kof");
        overlay = new QFrame(widget.get());
        overlay->setGeometry(box->geometry());
        members = new RightClickMembers(widget.get(), setupMode, ui);
        members->add(label, EditKind::Caption);
        members->add(frame, EditKind::Caption);
        members->add(overlay, EditKind::NoCaption, box);
        members->add(widget.get(), EditKind::Window);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }

    std::unique_ptr<QWidget> widget;
    QLabel* label;
    QGroupBox* frame;
    QLineEdit* box;
    QFrame* overlay;
    RightClickMembers* members;
};

void SetBox(const char* name, const QString& text)
{
    EditorBox(name)->setText(text);
}

} // namespace

class F_stpTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ui.clear();
        F_stp::instance().setFontChooser({});
    }

    // The label, overlay and window rows each show which boxes the editor fills and enables for
    // one kind of member, read back from the open editor.
    void eachKindShowsWhatItMayEdit()
    {
        Window w(ui);
        // With no action and no Leave given, PressAndEdit only reads what the editor shows; for
        // the label every box is enabled, and the size comes out as "8.25" because the Window
        // constructor set it.
        const EditorSeen label = PressAndEdit(w.label);
        QVERIFY(label.opened);
        QCOMPARE(label.owner, w.widget.get());
        QCOMPARE(label.control, w.label);
        QCOMPARE(label.caption, QString("&Port:"));
        QVERIFY(label.captionEnabled && label.toolTipEnabled && label.fontEnabled);
        QCOMPARE(label.toolTip, QString("Serial port"));
        QCOMPARE(label.fontName, QString("MS Sans Serif"));
        QCOMPARE(label.fontSize, QString("8.25"));

        // The middle button opens the editor as well; only the left button is refused. The press
        // lands on the overlay, yet the editor names the line edit as its control.
        const EditorSeen box = PressAndEdit(w.overlay, {}, Leave::Cancel, Qt::MiddleButton);
        QVERIFY(box.opened);
        QCOMPARE(box.control, w.box);
        // A NoCaption member shows an empty, disabled caption box even though the line edit
        // beneath holds "job.kof".
        QVERIFY(box.kind == EditKind::NoCaption);
        QVERIFY(!box.captionEnabled);
        QCOMPARE(box.caption, QString());

        // The window's font is set to 10 points so that its size box can be compared; it reads
        // "10.00", with two decimals.
        QFont ten = w.widget->font();
        ten.setPointSizeF(10);
        w.widget->setFont(ten);
        // The point (300, 250) lies below and to the right of every child (the label ends at y 30,
        // the frame at y 140, the text box at x 160, y 182), so the press reaches the window
        // itself.
        const EditorSeen window = PressAndEdit(w.widget.get(), {}, Leave::Cancel, Qt::RightButton, QPoint(300, 250));
        QVERIFY(window.opened);
        QCOMPARE(window.caption, QString("Sample"));
        QVERIFY(window.captionEnabled);
        QVERIFY(!window.toolTipEnabled && !window.fontEnabled);
        QCOMPARE(window.toolTip, QString());
        QCOMPARE(window.fontSize, QString("10.00"));
    }

    // The inner block destroys the first window before the second is built, so only one sample
    // window is up at a time.
    void rightClickOnlyInSetupModeAndNeverWithTheLeftButton()
    {
        {
            Window w(ui);
            QVERIFY(!PressAndEdit(w.label, {}, Leave::Cancel, Qt::LeftButton).opened);
        }
        // With setupMode false the same four members are registered, but no press opens the
        // editor.
        Window off(ui, false);
        QVERIFY(!PressAndEdit(off.label).opened);
        QVERIFY(!PressAndEdit(off.overlay).opened);
        QVERIFY(!PressAndEdit(off.widget.get(), {}, Leave::Cancel, Qt::RightButton, QPoint(300, 250)).opened);
    }

    void okAppliesEveryBoxAndCancelNone()
    {
        Window w(ui);
        // This lambda is run twice, once left by Cancel and once by OK, so the same typing is
        // checked against both ways out.
        const auto fill = [] {
            SetBox("TxCaption", "&Com port:");
            SetBox("TxToolTips", "The cable's port");
            SetBox("TxFontName", "Arial");
            SetBox("TxFontSize", "12");
            EditorCheck("CheckFontBold")->setChecked(true);
            EditorCheck("CheckFontItalic")->setChecked(true);
        };
        // After Cancel, the caption and the size are exactly as the constructor set them.
        PressAndEdit(w.label, fill, Leave::Cancel);
        QCOMPARE(w.label->text(), QString("&Port:"));
        QCOMPARE(w.label->font().pointSizeF(), 8.25);

        PressAndEdit(w.label, fill, Leave::Ok);
        QCOMPARE(w.label->text(), QString("&Com port:"));
        QCOMPARE(w.label->toolTip(), QString("The cable's port"));
        QCOMPARE(w.label->font().family(), QString("Arial"));
        QCOMPARE(w.label->font().pointSizeF(), 12.0);
        QVERIFY(w.label->font().bold() && w.label->font().italic());
        // OK with valid values raises no message through the recorded interaction.
        QVERIFY(ui.messages.empty());

        // The next right click fills every box afresh.
        const EditorSeen again = PressAndEdit(w.frame, [] { SetBox("TxCaption", "Data source"); });
        // The frame's own caption comes back, and bold is unchecked even though the last session
        // checked it. The frame's title stays "Source:", which shows that with no Leave given the
        // editor is left by Cancel.
        QCOMPARE(again.caption, QString("Source:"));
        QVERIFY(!again.bold);
        QCOMPARE(w.frame->title(), QString("Source:"));
    }

    // OK on a NoCaption member leaves the line edit's text alone but applies the tooltip and the
    // size.
    void aTextBoxKeepsItsTextAndAWindowOnlyTakesItsTitle()
    {
        Window w(ui);
        PressAndEdit(w.overlay, [] {
            SetBox("TxToolTips", "Target file");
            SetBox("TxFontSize", "9.75");
        }, Leave::Ok);
        QCOMPARE(w.box->text(), QString("job.kof"));
        QCOMPARE(w.box->toolTip(), QString("Target file"));
        QCOMPARE(w.box->font().pointSizeF(), 9.75);

        const QFont before = w.widget->font();
        PressAndEdit(w.widget.get(), [] { SetBox("TxCaption", "Example"); }, Leave::Ok, Qt::RightButton,
                     QPoint(300, 250));
        QCOMPARE(w.widget->windowTitle(), QString("Example"));
        QCOMPARE(w.widget->font(), before);
        // WA_SetFont stays unset, so OK on a Window member never calls setFont on it; it only
        // retitles it.
        QVERIFY(!w.widget->testAttribute(Qt::WA_SetFont));
    }

    void theSizeBoxIsReadWithAPointOnly_data()
    {
        // Each row gives the text typed into the size box and the size expected after OK.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("applied");
        QTest::newRow("decimals") << "8.25" << 8.25;
        // Only a point is read as the decimal sign: "8,25" stops at the comma and gives 8, and
        // "12pt" stops at the letters and gives 12.
        QTest::newRow("comma ends the number") << "8,25" << 8.0;
        QTest::newRow("letters after the number") << "12pt" << 12.0;
        QTest::newRow("blanks around") << " 14 " << 14.0;
    }

    void theSizeBoxIsReadWithAPointOnly()
    {
        QFETCH(QString, typed);
        QFETCH(double, applied);
        Window w(ui);
        // typed is captured by value because the lambda runs inside PressAndEdit, after QFETCH's
        // local has been read.
        PressAndEdit(w.label, [typed] { SetBox("TxFontSize", typed); }, Leave::Ok);
        QCOMPARE(w.label->font().pointSizeF(), applied);
        QVERIFY(ui.messages.empty());
    }

    // Mended: a size the settings file would keep but no one can read is refused.
    void aSizeOutsideFourToHundredIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // 3.5 and 100.5 lie just outside 4 to 100. "large" and an empty box give no number at all,
        // and all four get the same message.
        QTest::newRow("too small") << "3.5";
        QTest::newRow("too large") << "100.5";
        QTest::newRow("no number") << "large";
        QTest::newRow("empty") << "";
    }

    void aSizeOutsideFourToHundredIsRefused()
    {
        QFETCH(QString, typed);
        Window w(ui);
        bool stayedOpen = false;
        // OK is pressed inside the action, so the editor's visibility can be read before
        // PressAndEdit leaves it.
        PressAndEdit(w.label, [typed, &stayedOpen] {
            SetBox("TxCaption", "Changed");
            SetBox("TxFontSize", typed);
            EditorButton("ComOK");
            stayedOpen = F_stp::instance().isVisible();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(ui.messages[0].text, std::string("The font size must be a number from 4 to 100."));
        // The caption typed with the bad size is not applied either. A refused OK applies nothing,
        // and the Cancel that follows applies nothing too.
        QCOMPARE(w.label->text(), QString("&Port:"));
        QCOMPARE(w.label->font().pointSizeF(), 8.25);
    }

    // A text typed with a letter Windows-1252 lacks would be saved as "?": OK names the
    // box and the letter and stays open with the text; nothing is applied.
    void aLetterTheCodePageLacksIsRefused_data()
    {
        // box is the object name of the editor box; field is the name the message uses for it.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::newRow("caption") << "TxCaption" << "Caption";
        QTest::newRow("tooltip") << "TxToolTips" << "ToolTipText";
        QTest::newRow("font name") << "TxFontName" << "Font name";
        QTest::newRow("font size") << "TxFontSize" << "Font size";
    }
    void aLetterTheCodePageLacksIsRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, field);
        Window w(ui);
        // The leading "8" makes the size box's number readable, so in the font-size row the
        // refusal can only come from the letters. Of "Łódź", "ó" is in Windows-1252 but "Ł" and
        // "ź" are not, so only those two are named.
        const QString typed = QString::fromUtf8("8 Łódź");
        QString kept;
        bool stayedOpen = false;
        PressAndEdit(w.label, [&] {
            SetBox(qPrintable(box), typed);
            EditorButton("ComOK");
            stayedOpen = F_stp::instance().isVisible();
            kept = EditorBox(qPrintable(box))->text();
        });
        QVERIFY(stayedOpen);
        QCOMPARE(kept, typed);
        QCOMPARE(ui.messages.size(), size_t(1));
        // The message is marked as Unicode, so the letters it quotes can be shown as typed.
        QVERIFY(ui.messages[0].unicode);
        QCOMPARE(ui.messages[0].title, std::string("Custom layout"));
        QVERIFY2(QString::fromStdString(ui.messages[0].text)
                     .startsWith(QString::fromUtf8("The text \"8 Łódź\" typed as %1 holds the characters \"Ł\", \"ź\"")
                                     .arg(field)),
                 ui.messages[0].text.c_str());
        QCOMPARE(w.label->text(), QString("&Port:"));
        QCOMPARE(w.label->toolTip(), QString("Serial port"));
        QCOMPARE(w.label->font().family(), QString("MS Sans Serif"));
    }

    // Mended: the settings file needs a caption; blanking one would rebuild the file.
    void aCaptionCannotBeBlanked()
    {
        // Three blanks count as a blank caption. The tooltip typed with them is still applied, and
        // one message says the old caption stays.
        Window w(ui);
        PressAndEdit(w.label, [] {
            SetBox("TxCaption", "   ");
            SetBox("TxToolTips", "Kept apart");
        }, Leave::Ok);
        QCOMPARE(w.label->text(), QString("&Port:"));
        QCOMPARE(w.label->toolTip(), QString("Kept apart"));
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.messages[0].text.find("The old caption is kept.") != std::string::npos);

        // A caption that was empty before may stay empty.
        ui.clear();
        w.label->setText("");
        PressAndEdit(w.label, {}, Leave::Ok);
        QVERIFY(ui.messages.empty());
    }

    // Mended: a caption or tooltip stays one line of the settings file.
    void lineBreaksBecomeBlanks()
    {
        Window w(ui);
        // Each CR, LF and tab becomes one blank, so "Data\r\nsource" becomes "Data  source", with
        // two blanks.
        PressAndEdit(w.frame, [] {
            SetBox("TxCaption", QString("Data\r\nsource"));
            SetBox("TxToolTips", QString("Where\tthe data\ncome from"));
        }, Leave::Ok);
        QCOMPARE(w.frame->title(), QString("Data  source"));
        QCOMPARE(w.frame->toolTip(), QString("Where the data come from"));
    }

    // Command1 opens the font chooser, whose answer only fills the editor's boxes; the label
    // changes only on OK, and here the editor is left by Cancel.
    void theFontDialogFillsTheBoxesOnly()
    {
        Window w(ui);
        QFont offered;
        int shown = 0;
        // The chooser is given the font to start from and the editor as parent. true means a font
        // was chosen, and the chooser may change the font in place.
        F_stp::instance().setFontChooser([&](QFont& font, QWidget*) {
            offered = font;
            ++shown;
            if (shown == 1) { // a size out of range: said, and the dialog opens again
                font.setPointSizeF(120);
                return true;
            }
            font.setFamily("Courier New");
            font.setPointSizeF(12);
            font.setBold(true);
            return true;
        });
        QString name, size;
        bool bold = false;
        PressAndEdit(w.label, [&] {
            SetBox("TxFontSize", "9.5");
            EditorButton("Command1");
            name = EditorBox("TxFontName")->text();
            size = EditorBox("TxFontSize")->text();
            bold = EditorCheck("CheckFontBold")->isChecked();
        });
        QCOMPARE(shown, 2);
        QCOMPARE(ui.messages.size(), size_t(1));
        // offered is taken at the start of each call, so 120 shows that the second dialog opens on
        // the refused choice.
        QCOMPARE(offered.pointSizeF(), 120.0);
        QCOMPARE(name, QString("Courier New"));
        // The chosen 12 points is written back into the size box as "12".
        QCOMPARE(size, QString("12"));
        QVERIFY(bold);
        QCOMPARE(w.label->font().pointSizeF(), 8.25); // Cancel: nothing applied
    }

    // The font button needs the whole box to be a number: "12pt", which OK would read as 12, and
    // an empty box both keep the chooser from opening.
    void theFontDialogNeedsANumberAndItsCancelChangesNothing()
    {
        Window w(ui);
        int shown = 0;
        QFont offered;
        F_stp::instance().setFontChooser([&](QFont& font, QWidget*) {
            ++shown;
            offered = font;
            return false;
        });
        QString size;
        PressAndEdit(w.label, [&] {
            SetBox("TxFontSize", "12pt");
            EditorButton("Command1");
            SetBox("TxFontSize", "");
            EditorButton("Command1");
            SetBox("TxFontSize", "9.5");
            EditorButton("Command1");
            size = EditorBox("TxFontSize")->text();
        });
        QCOMPARE(shown, 1);
        // The chooser starts from the label's family and the size box's 9.5.
        QCOMPARE(offered.family(), QString("MS Sans Serif"));
        QCOMPARE(offered.pointSizeF(), 9.5);
        // A chooser that returns false leaves the size box as it was.
        QCOMPARE(size, QString("9.5"));
    }

    void anEmptyChosenNameKeepsTheOldName()
    {
        Window w(ui);
        // A family of one blank counts as empty, while the size and italic from the same choice
        // are still taken on OK.
        F_stp::instance().setFontChooser([](QFont& font, QWidget*) {
            font.setFamily(" ");
            font.setPointSizeF(16);
            font.setItalic(true);
            return true;
        });
        PressAndEdit(w.label, [] { EditorButton("Command1"); }, Leave::Ok);
        QCOMPARE(w.label->font().family(), QString("MS Sans Serif"));
        QCOMPARE(w.label->font().pointSizeF(), 16.0);
        QVERIFY(w.label->font().italic());
    }

private:
    // One recording of messages shared by every test function and emptied in init.
    RecordingInteraction ui;
};

QTEST_MAIN(F_stpTest)
#include "tst_F_stp.moc"
