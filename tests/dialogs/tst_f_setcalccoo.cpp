// The coordinate calculation settings dialog: load, the scale-factor and control-file
// checks, OK (what the calculator then reads), Cancel, the close box and setup mode.
#include "CoordDialogTestSupport.h"

#include "conversion/CalcOptions.h"
#include "conversion/ConversionDispatch.h"
#include "dialogs/F_SetCalcCoo.h"
#include "app/gui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

// Settings-file section the dialog loads and saves. Tests use it to seed keys before a dialog is
// built and to check that OK changes no other section.
const char* const kSection = "Calc Coordinate Settings";

bool Checked(QWidget* dialog, const char* name)
{
    return Child<QAbstractButton>(dialog, name)->isChecked();
}

// Sends a focus-out event straight to the box, so the check that runs on leaving it fires without
// showing the window or moving real focus.
void LeaveBox(QWidget* box)
{
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &focusOut);
}

} // namespace

// Each slot starts from a reset fixture and a default store. The store is the CalcOptions the
// dialog fills on OK and a calculation in the same run reads.
class TestF_SetCalcCoo : public QObject {
    Q_OBJECT

    OptionDialogFixture f;
    CalcOptions store;

    // The dialog reads its settings when it is built, so tests seed keys with setKey before
    // calling this.
    std::unique_ptr<F_SetCalcCoo> make()
    {
        return std::make_unique<F_SetCalcCoo>(f.model, f.state, store, f.ui);
    }
    // Writes a one-line control-point file into the application folder, so checks that require an
    // existing file pass, and returns its full path.
    QString existingFile()
    {
        const QString path = QString::fromStdString(f.state.AppPath + "control.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("K1,100.0,200.0,10.0\r\n");
        return path;
    }

private slots:
    void init()
    {
        QVERIFY(f.reset());
        // Clears what an earlier slot's OK left in the store.
        store = CalcOptions();
    }

    void newFileShowsCorrectionsOn_data()
    {
        QTest::addColumn<bool>("withoutFile");
        QTest::newRow("the new settings file") << false;
        // A folder that cannot be written keeps no settings file: the run goes on with
        // the built-in defaults, and the window shows them, not its design values.
        QTest::newRow("no settings file") << true;
    }

    void newFileShowsCorrectionsOn()
    {
        QFETCH(bool, withoutFile);
        // With no settings file the dialog shows the built-in defaults, which must match those of
        // a freshly created file.
        if (withoutFile)
            QVERIFY(QFile::remove(QString::fromStdString(f.state.IniPath)));
        auto dialog = make();
        QCOMPARE(dialog->windowTitle(), QString("Coordinate file"));
        QCOMPARE(Child<QCheckBox>(dialog.get(), "CheckControlFile")->text(), QString("Use Control File"));
        // The defaults have all corrections on. The scale box stays hidden and the control-file
        // box and button stay disabled until their ticks are set.
        QVERIFY(Checked(dialog.get(), "OpCR0"));
        QVERIFY(Checked(dialog.get(), "OpRCon1"));
        QVERIFY(Checked(dialog.get(), "OpSL0"));
        QVERIFY(Child<QRadioButton>(dialog.get(), "OpRCon0")->isEnabled());
        QVERIFY(Child<QLineEdit>(dialog.get(), "TxScaleFactor")->isHidden());
        QCOMPARE(Child<QLineEdit>(dialog.get(), "TxScaleFactor")->text(), QString("1.00000"));
        QVERIFY(!Child<QLineEdit>(dialog.get(), "TxControlFile")->isEnabled());
        QVERIFY(!Child<QPushButton>(dialog.get(), "ComSelectFile")->isEnabled());
        QVERIFY(Child<QWidget>(dialog.get(), "Pic20")->isHidden());
        QCOMPARE(Child<QComboBox>(dialog.get(), "Comb4")->currentData().toInt(), 4);
    }

    // With the section gone, the corrections show off. OpRCon0 is disabled because the
    // refraction-constant choice is offered only while curvature and refraction is on.
    void sectionWithoutCorrectionKeysShowsThemOff()
    {
        RemoveSection(f.state.IniPath, kSection);
        auto dialog = make();
        QVERIFY(Checked(dialog.get(), "OpCR1"));
        QVERIFY(Checked(dialog.get(), "OpRCon0"));
        QVERIFY(Checked(dialog.get(), "OpSL1"));
        QVERIFY(!Child<QRadioButton>(dialog.get(), "OpRCon0")->isEnabled());
        QCOMPARE(Child<QComboBox>(dialog.get(), "Comb3")->currentData().toInt(), 0);
    }

    void storedValuesAsShown_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        // A stored index outside the list is ignored and the list stays at 0. Fractions round half
        // to even, so 2.5 gives 2 and 3.5 gives 4. A scale factor of 0 or one out of range shows
        // 1.00000, while a comma decimal is accepted and shown with a point.
        QTest::newRow("Field5=8 ignored") << "Field5" << "8" << "Comb4" << "0";
        QTest::newRow("Field2=-1 ignored") << "Field2" << "-1" << "Comb1" << "0";
        QTest::newRow("Field3=2.5") << "Field3" << "2.5" << "Comb2" << "2";
        QTest::newRow("Field4=3.5") << "Field4" << "3.5" << "Comb3" << "4";
        QTest::newRow("factor 0") << "MapProjectionScaleFactor" << "0" << "TxScaleFactor" << "1.00000";
        QTest::newRow("factor 1,0002") << "MapProjectionScaleFactor" << "1,0002" << "TxScaleFactor" << "1.0002";
        QTest::newRow("factor out of range") << "MapProjectionScaleFactor" << "1.5" << "TxScaleFactor" << "1.00000";
        QTest::newRow("option index 2") << "SeaLevel" << "2" << "OpSL1" << "true";
        QTest::newRow("option index 0.4") << "CurvatureAndRefraction" << "0.4" << "OpCR0" << "true";
    }

    void storedValuesAsShown()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        f.setKey(kSection, key.toStdString(), value.toStdString());
        auto dialog = make();
        QWidget* widget = Child<QWidget>(dialog.get(), qPrintable(control));
        // Each control is compared by its kind: a list by its current item's data as a number, a
        // text box by its text, a button by whether it is checked.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            QCOMPARE(QString::number(list->currentData().toInt()), shown);
        else if (auto* box = qobject_cast<QLineEdit*>(widget))
            QCOMPARE(box->text(), shown);
        else
            QCOMPARE(qobject_cast<QAbstractButton*>(widget)->isChecked(), shown == "true");
    }

    void ticksEnableTheirControls()
    {
        auto dialog = make();
        // Ticking OpCR1 turns curvature and refraction off, which disables the refraction-constant
        // options.
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true);
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        Child<QRadioButton>(dialog.get(), "OpCR1")->setChecked(true);
        QVERIFY(!Child<QLineEdit>(dialog.get(), "TxScaleFactor")->isHidden());
        QVERIFY(Child<QLineEdit>(dialog.get(), "TxControlFile")->isEnabled());
        QVERIFY(Child<QPushButton>(dialog.get(), "ComSelectFile")->isEnabled());
        QVERIFY(!Child<QRadioButton>(dialog.get(), "OpRCon1")->isEnabled());
        QVERIFY(Checked(dialog.get(), "OpRCon1")); // the choice is kept while not offered
    }

    void scaleFactorIsCheckedOnLeavingTheBox_data()
    {
        // The accepted range runs from 0.9996 to 1.0004 inclusive. An empty box becomes 1.00000, a
        // comma is turned into a point, and a number followed by letters is accepted and left as
        // typed. A value just outside the range, or text that is no number, gives one critical
        // warning and keeps the text.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("comma") << "1,0003" << "1.0003" << false;
        QTest::newRow("empty") << "" << "1.00000" << false;
        QTest::newRow("upper bound") << "1.0004" << "1.0004" << false;
        QTest::newRow("lower bound") << "0.9996" << "0.9996" << false;
        QTest::newRow("trailing letters") << "1.0002ab" << "1.0002ab" << false;
        QTest::newRow("above") << "1.00041" << "1.00041" << true;
        QTest::newRow("below") << "0.99959" << "0.99959" << true;
        QTest::newRow("no number") << "abc" << "abc" << true;
    }

    void scaleFactorIsCheckedOnLeavingTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        auto dialog = make();
        auto* box = Child<QLineEdit>(dialog.get(), "TxScaleFactor");
        box->setText(typed);
        LeaveBox(box);
        // QTEST compares against the "after" column of the current data row.
        QTEST(box->text(), "after");
        QCOMPARE(f.ui.messages.size(), size_t(refused ? 1 : 0));
        if (refused) {
            QCOMPARE(f.ui.messages[0].text, std::string("Scale factor must be between 0.999600 and 1.000400"));
            QCOMPARE(f.ui.messages[0].title, std::string("Warning!"));
            QCOMPARE(f.ui.messages[0].icon, MessageIcon::Critical);
        }
    }

    // OK must validate the scale factor again: the warning shows, the dialog stays open, and
    // neither the settings file nor the store changes.
    void okRefusesAScaleFactorOutOfRange()
    {
        const std::string before = f.iniBytes();
        auto dialog = make();
        dialog->show();
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true);
        Child<QLineEdit>(dialog.get(), "TxScaleFactor")->setText("1.01");
        Child<QPushButton>(dialog.get(), "ComOK")->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.ui.messages.size(), size_t(1));
        QCOMPARE(f.ui.messages[0].title, std::string("Warning!"));
        QCOMPARE(f.iniBytes(), before);
        QCOMPARE(store.UseScaleFactor, int16_t(0));
    }

    void okSavesTheSectionAndTheCalculatorUsesWhatWasShown()
    {
        const std::string before = f.iniBytes();
        const QString controlFile = existingFile();
        auto dialog = make();
        // The first list takes index 7, Op1 picks a blank separator, and OpRCon0 picks the 0.132
        // constant. Ticked options are stored as -1 and unticked as 0 in the int16 fields.
        Child<QComboBox>(dialog.get(), "Comb0")->setCurrentIndex(7);
        Child<QRadioButton>(dialog.get(), "Op1")->setChecked(true);
        Child<QRadioButton>(dialog.get(), "OpRCon0")->setChecked(true);
        Child<QRadioButton>(dialog.get(), "OpSL1")->setChecked(true);
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true);
        Child<QLineEdit>(dialog.get(), "TxScaleFactor")->setText("0,9998");
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        // Blanks around the typed name must be trimmed before the name is stored.
        Child<QLineEdit>(dialog.get(), "TxControlFile")->setText(" " + controlFile + " ");
        Child<QPushButton>(dialog.get(), "ComOK")->click();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        std::set<std::string> sections;
        // ChangedKeys yields "section|key" strings; only the section part is kept, so any change
        // outside kSection fails the comparison.
        for (const std::string& key : ChangedKeys(before, f.iniBytes()))
            sections.insert(key.substr(0, key.find('|')));
        QCOMPARE(sections, (std::set<std::string>{kSection}));
        QCOMPARE(GetProfileString(kSection, "MapProjectionScaleFactor", f.state.IniPath), std::string("0.9998"));
        // The hidden option goes back as it was ("On") and still switches nothing on.
        QCOMPARE(GetProfileString(kSection, "TemperatureAndPressure", f.state.IniPath), std::string("0"));

        // A calculation in a later run reads the file; this one reads the store.
        Profile saved;
        // The file is reloaded and both copies are checked alike, so a later run computes what
        // this run computed.
        QVERIFY(saved.load(f.state.IniPath));
        CalcOptions reread;
        reread.load(saved);
        for (const CalcOptions* used : {&reread, &store}) {
            QCOMPARE(used->fields.field, (std::array<int, 5>{7, 1, 2, 3, 4}));
            QCOMPARE(used->fields.separatorText(), std::string(" "));
            QCOMPARE(used->CalcTemperatureAndPressure, int16_t(0));
            QCOMPARE(used->CalcCurvatureAndRefraction, int16_t(-1));
            QCOMPARE(used->RefractionConstant, 0.132f);
            QCOMPARE(used->CalcSeaLevel, int16_t(0));
            QCOMPARE(used->UseScaleFactor, int16_t(-1));
            QCOMPARE(used->MapProjectionScaleFactor, 0.9998);
            QCOMPARE(used->ControlFileName, controlFile.toStdString());
        }
        // On OK the box is rewritten with the point form of the factor.
        QCOMPARE(Child<QLineEdit>(dialog.get(), "TxScaleFactor")->text(), QString("0.9998"));
    }

    // The calculation of a raw-data file from the main window, its control-point file
    // ticked and typed in this window: a file that holds the job's station only as
    // "s1" is refused, named, instead of a survey computed from 0, 0, 0.
    void aControlFileTheJobNeverFindsIsRefused()
    {
        const std::string raw = f.state.AppPath + "job.raw";
        const std::string target = f.state.AppPath + "job.asc";
        const std::string control = f.state.AppPath + "control.txt";
        {
            QFile job(QString::fromStdString(raw));
            job.open(QIODevice::WriteOnly);
            job.write("ST,S1,,,,1.500,0.0000,0.0000\r\nSS,P1,1.500,100.000,0.0000,100.0000,,\r\n");
            QFile points(QString::fromStdString(control));
            points.open(QIODevice::WriteOnly);
            points.write("s1,5000.000,3000.000,250.000\r\n");
        }
        // Answers the dispatcher's calls for the main window. Only the calculation dialog is
        // shown: it ticks the control file, types its path with a leading blank and clicks OK.
        // Every other dialog is declined and the notes do nothing.
        struct Host : DispatchHost {
            explicit Host(TestF_SetCalcCoo& test) : test(test) {}
            bool showCalcDialog() override
            {
                auto dialog = test.make();
                Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
                const QString typed = " " + QString::fromStdString(test.f.state.AppPath) + "control.txt";
                Child<QLineEdit>(dialog.get(), "TxControlFile")->setText(typed);
                Child<QPushButton>(dialog.get(), "ComOK")->click();
                return dialog->result() == QDialog::Accepted;
            }
            bool showKofDialog() override { return false; }
            bool showDxfDialog() override { return false; }
            void showConvertingNote(const std::string&) override {}
            void hideConvertingNote() override {}
            void showFinished() override {}
            TestF_SetCalcCoo& test;
        } host(*this);
        ConversionContext context(f.state, f.ui);
        context.calc = &store;
        // The host's dialog fills the store the calculation reads, so the typed name reaches the
        // calculation without a settings reload.
        ConvertFiles(context, host, DispatchRequest{0, 4, raw, target, false, "job.raw"});
        QCOMPARE(store.ControlFileName, control);
        QCOMPARE(f.state.TransferStatus, std::string("E"));
        // The refusal comes before any output is written, so no target file appears.
        QVERIFY(!QFile::exists(QString::fromStdString(target)));
        QVERIFY(!f.ui.messages.empty());
        const std::string& told = f.ui.messages.back().text;
        QVERIFY2(told.find("is in control-point file " + control + " (its points: s1)") != std::string::npos,
                 told.c_str());
    }

    void untickedControlFileKeepsTheNameButUsesNone()
    {
        // A stored, ticked control file named "old.txt" is unticked on screen and then saved with
        // OK.
        f.setKey(kSection, "CheckControlFile", "1");
        f.setKey(kSection, "ControlFileName", "old.txt");
        auto dialog = make();
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(false);
        Child<QPushButton>(dialog.get(), "ComOK")->click();
        QCOMPARE(GetProfileString(kSection, "CheckControlFile", f.state.IniPath), std::string("0"));
        // The name stays in the file for a later tick, but the store gets an empty name, so the
        // calculation uses no control file.
        QCOMPARE(GetProfileString(kSection, "ControlFileName", f.state.IniPath), std::string("old.txt"));
        QCOMPARE(store.ControlFileName, std::string());
    }

    void controlFileNameIsChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // A wildcard character makes a name no file can have and gives the "Error" message. A
        // well-formed name of a missing file gives "File not found" instead. In all three cases
        // the box is emptied.
        QTest::newRow("asterisk") << "a*b.txt" << "Cannot create file!\r\nPlease specify other name." << "Error";
        QTest::newRow("question mark") << "a?.txt" << "Cannot create file!\r\nPlease specify other name." << "Error";
        QTest::newRow("missing file") << "missing.txt" << "File not found" << "Tavrelo";
    }

    void controlFileNameIsChecked()
    {
        QFETCH(QString, name);
        auto dialog = make();
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        auto* box = Child<QLineEdit>(dialog.get(), "TxControlFile");
        box->setText(QString::fromStdString(f.state.AppPath) + name);
        LeaveBox(box);
        QCOMPARE(f.ui.messages.size(), size_t(1));
        QTEST(QString::fromStdString(f.ui.messages[0].text), "message");
        QTEST(QString::fromStdString(f.ui.messages[0].title), "title");
        QCOMPARE(f.ui.messages[0].icon, MessageIcon::Critical);
        QVERIFY(box->text().isEmpty());
    }

    void browsePutsACheckedNameIntoTheBox_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("existing file") << true << false;
        QTest::newRow("missing file") << false << false;
        QTest::newRow("cancelled") << false << true;
    }

    void browsePutsACheckedNameIntoTheBox()
    {
        QFETCH(bool, exists);
        QFETCH(bool, cancelled);
        const QString chosen = cancelled ? QString()
                               : exists  ? existingFile()
                                         : QString::fromStdString(f.state.AppPath + "none.txt");
        auto dialog = make();
        // The file picker is replaced, so no real file dialog opens; an empty string plays the
        // part of Cancel.
        dialog->setFilePicker([&](QWidget*, const QString&) { return chosen; });
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        auto* box = Child<QLineEdit>(dialog.get(), "TxControlFile");
        box->setText("before.txt");
        Child<QPushButton>(dialog.get(), "ComSelectFile")->click();
        // Cancel leaves the earlier text. An existing file's path goes into the box. A missing one
        // gives one message and empties the box.
        QCOMPARE(box->text(), cancelled ? QString("before.txt") : exists ? chosen : QString());
        QCOMPARE(f.ui.messages.size(), size_t(!exists && !cancelled ? 1 : 0));
    }

    void closingWithoutOkChangesNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close box") << true;
        QTest::newRow("Escape") << false;
    }

    void closingWithoutOkChangesNothing()
    {
        // The close box and Escape must behave alike: the dialog is rejected, nothing is saved,
        // and the status word becomes "Cancel".
        QFETCH(bool, closeBox);
        const std::string before = f.iniBytes();
        const CalcOptions stored = store;
        auto dialog = make();
        dialog->show();
        Child<QRadioButton>(dialog.get(), "OpCR1")->setChecked(true);
        Child<QComboBox>(dialog.get(), "Comb1")->setCurrentIndex(5);
        if (closeBox)
            dialog->close();
        else
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.iniBytes(), before);
        QCOMPARE(f.state.TransferStatus, std::string("Cancel"));
        // Changes made on screen before closing must not reach the store.
        QCOMPARE(store.CalcCurvatureAndRefraction, stored.CalcCurvatureAndRefraction);
        QCOMPARE(store.fields.field, stored.fields.field);
    }

    void setupModeShowsEverythingAndSavesTextsOnly()
    {
        // In setup mode every control is enabled whatever its tick. OK saves only edited captions,
        // each under a section named after the form and control, and leaves the options section as
        // it was.
        f.state.SetupMode = true;
        f.state.TransferStatus = "ConvertToCalcCoord";
        const std::vector<std::string> options = f.sectionLines(kSection);
        const QString controlFile = existingFile();
        auto dialog = make();
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        Child<QLineEdit>(dialog.get(), "TxControlFile")->setText(" " + controlFile + " ");
        QVERIFY(!Child<QLineEdit>(dialog.get(), "TxScaleFactor")->isHidden());
        QVERIFY(Child<QLineEdit>(dialog.get(), "TxControlFile")->isEnabled());
        QVERIFY(Child<QPushButton>(dialog.get(), "ComSelectFile")->isEnabled());
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setText("Scale");
        Child<QRadioButton>(dialog.get(), "OpSL1")->setChecked(true);
        Child<QPushButton>(dialog.get(), "ComOK")->click();
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.sectionLines(kSection), options);
        QCOMPARE(GetProfileString("SetCalcCoordForm_CheckScFactor", "Caption", f.state.IniPath), std::string("Scale"));
        // OpSL1 is ticked, yet CalcSeaLevel is -1, not the 0 a normal OK stores for OpSL1.
        QCOMPARE(store.CalcSeaLevel, int16_t(-1));
        // The control-point file on screen is used; the request word is left alone.
        QCOMPARE(store.ControlFileName, controlFile.toStdString());
        // The status word set before the dialog opened must come through unchanged.
        QCOMPARE(f.state.TransferStatus, std::string("ConvertToCalcCoord"));
    }

    void correctionRowsKeepTheirDesignPlaces_data()
    {
        QTest::addColumn<QString>("fontSize"); // of the dialog and every control's section
        QTest::newRow("settings file's font") << "";
        QTest::newRow("small font") << "6";
        QTest::newRow("large font") << "12";
    }

    // The rows at their design tops and lefts, moved together only as far as the
    // frame's title and the labels need, inside the frame, and the frame inside the
    // dialog above OK.
    void correctionRowsKeepTheirDesignPlaces()
    {
        QFETCH(QString, fontSize);
        // An empty font size keeps the settings file's fonts. Otherwise the dialog and each listed
        // control get the size in their own sections, and ReadIniFile reloads the model before the
        // dialog is built.
        if (!fontSize.isEmpty())
            for (const char* section : {"", "_Fr1", "_Fr2", "_Fr3", "_Fr4", "_LbCurRef", "_LbRefCon", "_LbSeaLevel",
                                        "_CheckScFactor", "_TxScaleFactor", "_CheckControlFile", "_ComOk"})
                f.setKey(std::string("SetCalcCoordForm") + section, "FontSize", fontSize.toStdString());
        QVERIFY(ReadIniFile(f.model, f.state, 1));
        auto dialog = make();
        dialog->show();
        QCoreApplication::processEvents();
        auto* frame = Child<QWidget>(dialog.get(), "Fr3");
        // The frame's title bottom in twips: the first row must sit no higher.
        const double titleBottom = frame->contentsRect().top() * double(kTwipsPerPixel);
        const double first = TwipsTop(Child<QWidget>(dialog.get(), "Pic21"));
        // The first row goes at 200 twips, or lower if the title needs more room. With a title
        // bottom of 260, Pic21 sits at 260 and Pic22 at 660, keeping the 400-twip design steps.
        QCOMPARE(first, std::max(200.0, titleBottom));
        const struct { const char* name; double top; } places[] = {
            {"Pic20", 200}, {"Pic22", 600}, {"Pic23", 1000}, {"CheckScFactor", 1400}, {"TxScaleFactor", 1400}};
        for (const auto& place : places)
            QCOMPARE(TwipsTop(Child<QWidget>(dialog.get(), place.name)) - first, place.top - 200);
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true); // the box shown
        const QRect inside = frame->contentsRect();
        const auto inFrame = [frame](const QWidget* control) {
            return QRect(control->mapTo(frame, QPoint(0, 0)), control->size());
        };
        for (const char* name : {"CheckScFactor", "TxScaleFactor"})
            QVERIFY2(inside.contains(inFrame(Child<QWidget>(dialog.get(), name))), name);
        // In each row the label, then the two options, each as wide as its text needs.
        const char* const rows[][3] = {
            {"LbCurRef", "OpCR0", "OpCR1"}, {"LbRefCon", "OpRCon0", "OpRCon1"}, {"LbSeaLevel", "OpSL0", "OpSL1"}};
        // Left to right, each control starts at or after the previous one's right edge plus one,
        // is at least as wide as its size hint, and stays inside the frame.
        for (const auto& row : rows) {
            int right = 0;
            for (const char* name : row) {
                const QWidget* control = Child<QWidget>(dialog.get(), name);
                QVERIFY2(inFrame(control).x() >= right, name);
                QVERIFY2(control->width() >= control->sizeHint().width(), name);
                QVERIFY2(inside.contains(inFrame(control)), name);
                right = inFrame(control).right() + 1;
            }
        }
        QVERIFY(Child<QWidget>(dialog.get(), "CheckScFactor")->geometry().right() <
                Child<QWidget>(dialog.get(), "TxScaleFactor")->x());
        auto* ok = Child<QPushButton>(dialog.get(), "ComOK");
        QVERIFY(ok->y() > frame->geometry().bottom());
        QVERIFY(dialog->rect().contains(frame->geometry()));
        QVERIFY(dialog->rect().contains(ok->geometry()));
        // OK is centred: its left margin taken twice plus its width equals the window's outer
        // width.
        QCOMPARE(TwipsLeft(ok) * 2 + TwipsWidth(ok), WindowOuterWidth(dialog.get()));
    }

    void screenshot()
    {
        // Two screenshots: the defaults, then with both ticks set so the scale box and the file
        // controls show.
        auto dialog = make();
        SaveScreenshot(dialog.get(), "F_SetCalcCoo");
        Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true);
        Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        SaveScreenshot(dialog.get(), "F_SetCalcCoo_ticked");
    }
};

// QTEST_MAIN builds the application and runs every private slot, each preceded by init; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestF_SetCalcCoo)
#include "tst_f_setcalccoo.moc"
