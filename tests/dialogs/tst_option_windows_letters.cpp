// Every box typed into in an option window goes into the settings file and the files
// the program writes, which are Windows-1252: OK refuses a text with a letter the code
// page lacks, in a box that names the box and the letter, as a file name is refused,
// and the window stays open with the text; nothing is saved or stored. The
// control-point file name of the calculation window is refused as a file name.
#include "OptionDialogTestSupport.h"

#include "conversion/OptionStores.h"
#include "dialogs/F_Dxf.h"
#include "dialogs/F_KOFStp.h"
#include "dialogs/F_SetCalcCoo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

enum class Kind { Kof, Dxf, Calc };

// A typed box, the words the refusal names it by, and what the program stores of it.
struct Box {
    const char* name;
    Kind window;
    const char* control;
    const char* field; // "" for a file name
};

const Box kBoxes[] = {
    {"KOF project", Kind::Kof, "Tx1", "Project"},
    {"KOF date", Kind::Kof, "Tx2", "Date"},
    {"KOF road", Kind::Kof, "Tx3", "Road"},
    {"KOF city", Kind::Kof, "Tx4", "City"},
    {"KOF surveyor", Kind::Kof, "Tx5", "Surveyor"},
    {"DXF point layer", Kind::Dxf, "TxPL", "Point layer name"},
    {"DXF point name layer", Kind::Dxf, "TxLN0", "Layer name (Write Point Name next to point)"},
    {"DXF elevation layer", Kind::Dxf, "TxLN1", "Layer name (Write Elevation next to point)"},
    {"DXF code layer", Kind::Dxf, "TxLN2", "Layer name (Write Code next to point)"},
    {"DXF point name size", Kind::Dxf, "TxTS0", "Text size (Write Point Name next to point)"},
    {"DXF elevation size", Kind::Dxf, "TxTS1", "Text size (Write Elevation next to point)"},
    {"DXF code size, row off", Kind::Dxf, "TxTS2", "Text size (Write Code next to point)"},
    {"calculation scale factor", Kind::Calc, "TxScaleFactor", "Map projection scale factor"},
    {"calculation control-point file", Kind::Calc, "TxControlFile", ""},
};

} // namespace

class TestOptionWindowsLetters : public QObject {
    Q_OBJECT

private:
    OptionDialogFixture f;
    OptionStores stores;

    std::unique_ptr<QDialog> make(Kind kind)
    {
        switch (kind) {
        case Kind::Kof:
            return std::make_unique<F_KOFStp>(f.model, f.state, f.ui, stores.kof, KofJob{0, "", "job.kof", "01.02.26"});
        case Kind::Dxf:
            return std::make_unique<F_Dxf>(f.model, f.state, f.ui, stores.dxf);
        case Kind::Calc:
            return std::make_unique<F_SetCalcCoo>(f.model, f.state, stores.calc, f.ui);
        }
        return nullptr;
    }

private slots:
    void init()
    {
        QVERIFY(f.reset());
        stores = OptionStores();
    }

    void okRefusesALetterTheCodePageLacks_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            QTest::newRow(kBoxes[i].name) << i;
    }
    void okRefusesALetterTheCodePageLacks()
    {
        QFETCH(int, row);
        const Box& b = kBoxes[row];
        auto dialog = make(b.window);
        if (b.window == Kind::Calc) {
            Child<QCheckBox>(dialog.get(), "CheckScFactor")->setChecked(true);
            Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
        }
        if (QString(b.control) == "TxTS2")
            Child<QCheckBox>(dialog.get(), "Check2")->setChecked(false); // its text is saved all the same
        const QString typed = QString::fromUtf8("1Łódź");
        Child<QLineEdit>(dialog.get(), b.control)->setText(typed);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const std::string before = f.iniBytes();
        Click(dialog.get(), "ComOK");

        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.ui.messages.size(), size_t(1));
        const RecordingInteraction::Message& box = f.ui.messages[0];
        QVERIFY(box.unicode);
        QCOMPARE(box.title, std::string("Error"));
        QCOMPARE(box.icon, MessageIcon::Critical);
        const QString text = QString::fromStdString(box.text);
        if (*b.field) {
            QCOMPARE(text, QString::fromUtf8("The text \"1Łódź\" typed as %1 holds the characters \"Ł\", \"ź\", which "
                                             "have no place in Windows-1252, the code page that the program keeps "
                                             "its settings and writes its files in.\r\nIt would be saved and written "
                                             "as \"1?ód?\": change the text, then press OK again.")
                               .arg(b.field));
            QCOMPARE(Child<QLineEdit>(dialog.get(), b.control)->text(), typed);
        } else {
            QVERIFY2(text.startsWith(QString::fromUtf8("The name \"1Łódź\" holds the characters \"Ł\", \"ź\"")),
                     qPrintable(text));
        }
        QCOMPARE(f.iniBytes(), before);
        QVERIFY(f.model.held.empty());
    }

    // Pasted from a document, "é" and "å" may come as a letter and a combining accent:
    // each is the one letter of the code page it makes, saved as that letter. A file
    // name so typed names the file of the composed letters.
    void lettersWithSeparateAccentsAreTheLettersTheyMake_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            if (QString(kBoxes[i].name).contains("city") || QString(kBoxes[i].name).contains("layer") ||
                !*kBoxes[i].field)
                QTest::newRow(kBoxes[i].name) << i;
    }
    void lettersWithSeparateAccentsAreTheLettersTheyMake()
    {
        QFETCH(int, row);
        const Box& b = kBoxes[row];
        auto dialog = make(b.window);
        const QString composed = QString::fromUtf8("M\u00E9sures \u00C5s");
        QString typed = composed.normalized(QString::NormalizationForm_D);
        QVERIFY(typed != composed);
        if (b.window == Kind::Calc) {
            Child<QCheckBox>(dialog.get(), "CheckControlFile")->setChecked(true);
            const QString file = QString::fromStdString(f.state.AppPath) + composed;
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
            typed = file.normalized(QString::NormalizationForm_D);
        }
        Child<QLineEdit>(dialog.get(), b.control)->setText(typed);
        Click(dialog.get(), "ComOK");
        QVERIFY2(f.ui.messages.empty(), f.ui.messages.empty() ? "" : f.ui.messages[0].text.c_str());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY2(f.iniBytes().find("M\xE9sures \xC5s") != std::string::npos, "not saved composed");
    }

    // A letter the code page has (the Norwegian ones) is no reason to refuse.
    void lettersOfTheCodePagePass()
    {
        auto dialog = make(Kind::Kof);
        Child<QLineEdit>(dialog.get(), "Tx4")->setText(QString::fromUtf8("Ålesund – Bjørnstad"));
        Click(dialog.get(), "ComOK");
        QVERIFY(f.ui.messages.empty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(Profile(f.iniBytes()).get("KOF Settings", "City"), std::string("\xC5lesund \x96 Bj\xF8rnstad"));
    }
};

QTEST_MAIN(TestOptionWindowsLetters)
#include "tst_option_windows_letters.moc"
