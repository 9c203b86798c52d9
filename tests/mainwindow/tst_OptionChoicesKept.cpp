// The option windows as a user meets them from the main window, the program folder
// "Måling øst", the test run as a user who may not write a read-only Tavrelo.ini (root
// may write any file): a choice that the file refuses holds until the program ends,
// on every road that opens a window and in the conversions, and Exit saves none of
// it; a text with a letter Windows-1252 lacks is refused and the window stays open
// with it.
#include "helper_Receive.h"

#include "app/gui/QtText.h"
#include "dialogs/SettingsSaveReport.h"
#include "support/TypeText.h"
#include "support/Unprivileged.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>

#include <sys/stat.h>

using namespace tavrelo;
using namespace tavrelo::test;

namespace {

const QString kProgramFolder = QString::fromUtf8("Måling øst");

// An option window of the Receive page's Settings button, and a choice in it: a box's
// text, or a button to check.
struct Choice {
    const char* name;
    int kind;     // 0 raw data, 1 coordinates (the instrument as source)
    int position; // in the format list
    const char* window;
    const char* control;
    const char* text; // nullptr: the control is a button to check
};

const Choice kChoices[] = {
    {"KOF", 0, 1, "F_KOFStp", "Tx4", "Bergen"},
    {"calculation", 0, 7, "F_SetCalcCoo", "CheckScFactor", nullptr},
    {"field order", 1, 0, "F_UsDeCo", "Op1", nullptr},
    {"DXF", 1, 1, "F_Dxf", "TxPL", "MYPT"},
    {"SDR-33", 1, 3, "F_Sdr", "OpAng2", nullptr},
};

QString Shown(QWidget* window, const Choice& c)
{
    if (c.text)
        return window->findChild<QLineEdit*>(c.control)->text();
    return window->findChild<QAbstractButton*>(c.control)->isChecked() ? "checked" : "unchecked";
}

void Make(QWidget* window, const Choice& c)
{
    if (c.text)
        window->findChild<QLineEdit*>(c.control)->setText(c.text);
    else
        window->findChild<QAbstractButton*>(c.control)->setChecked(true);
}

QString Expected(const Choice& c)
{
    return c.text ? QString(c.text) : QString("checked");
}

// The window opened by the Settings button and answered with OK; what it showed.
QString OpenWithSettingsButton(const ReceiveDriver& r, const Choice& c, bool choose)
{
    r.choose(false, c.kind, c.position);
    ModalAnswerer answers(&r.session);
    QString shown;
    answers.beforeAnswer = [&](QWidget* window) {
        shown = Shown(window, c);
        if (choose)
            Make(window, c);
    };
    answers.expect(c.window, "ComOK");
    r.click("ComSaveSetings");
    if (!answers.done() || !answers.answered.filter("unexpected").isEmpty())
        return "not answered: " + answers.answered.join(", ");
    return shown;
}

QString Texts(const ReceiveDriver& r)
{
    QStringList texts;
    for (const RecordingInteraction::Message& m : r.folder.interaction.messages)
        texts << QString::fromStdString(m.text);
    return texts.join(" | ");
}

bool MakeReadOnly(const ReceiveDriver& r, bool readOnly)
{
    return ::chmod(r.folder.iniPath().toLocal8Bit().constData(), readOnly ? 0444 : 0644) == 0;
}

} // namespace

class OptionChoicesKeptTest : public QObject {
    Q_OBJECT
public:
    static void initMain()
    {
        const std::string failure = testing::BecomeUnprivileged();
        if (!failure.empty())
            qFatal("%s", failure.c_str());
    }

private slots:
    // OK on a read-only file: the box names the file and the reason and says what
    // became of the choice; the next opening of the window shows it.
    void refusedChoiceShowsAtTheNextOpening_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kChoices)); ++i)
            QTest::newRow(kChoices[i].name) << i;
    }
    void refusedChoiceShowsAtTheNextOpening()
    {
        QFETCH(int, row);
        const Choice& c = kChoices[row];
        ReceiveDriver r(kProgramFolder);
        const QByteArray before = r.folder.iniBytes();
        QVERIFY(MakeReadOnly(r, true));
        QVERIFY(OpenWithSettingsButton(r, c, true) != Expected(c));
        QCOMPARE(r.folder.interaction.messages.size(), size_t(1));
        const std::string& box = r.folder.interaction.messages[0].text;
        QVERIFY2(box.find("Cannot write the settings file " + r.folder.folder() + "/Tavrelo.ini: ") == 0, box.c_str());
        QVERIFY2(box.find(kChoicesHeldText) != std::string::npos, box.c_str());
        QCOMPARE(OpenWithSettingsButton(r, c, false), Expected(c));
        QCOMPARE(r.folder.interaction.messages.size(), size_t(2)); // OK refused again, said again
        QCOMPARE(r.folder.iniBytes(), before);
    }

    // A KOF city chosen by the Settings button goes into a later conversion of a raw
    // file (the window before it shows it); when the file has become writable, Exit
    // saves what Exit always saves and leaves the held choice out, as the box said.
    void heldChoiceGoesIntoTheConversionButNotIntoTheFile()
    {
        ReceiveDriver r(kProgramFolder);
        const std::string raw = r.copyFixture("survey.raw", QString::fromUtf8("Måling øst.raw"));
        QVERIFY(MakeReadOnly(r, true));
        QCOMPARE(OpenWithSettingsButton(r, kChoices[0], true), QString());
        QCOMPARE(r.folder.interaction.messages.size(), size_t(1));

        r.choose(true, 0, 0);
        r.chooseSource(raw);
        r.typeTarget(ToQt(r.path(QString::fromUtf8("Måling øst.kof"))));
        ModalAnswerer answers(&r.session);
        QString city;
        answers.beforeAnswer = [&](QWidget* window) {
            if (window->objectName() == "F_KOFStp")
                city = window->findChild<QLineEdit*>("Tx4")->text();
        };
        answers.expect("F_KOFStp", "ComOK");
        answers.expect("F_MsgCon", "ComOK");
        r.click("ComConv");
        QVERIFY2(answers.done(), qPrintable(answers.answered.join(", ") + " / " + Texts(r)));
        QCOMPARE(answers.answered.filter("unexpected"), QStringList());
        QCOMPARE(city, QString("Bergen"));
        const QByteArray kof = ReadBytes(r.path(QString::fromUtf8("Måling øst.kof")));
        QVERIFY2(kof.contains("Bergen"), kof.left(200).constData());

        QVERIFY(MakeReadOnly(r, false));
        r.folder.interaction.clear();
        QSignalSpy ended(r.session->mainWindow.get(), &F_DatTr::programEnded);
        r.click("ComExit");
        QCOMPARE(ended.count(), 1);
        QCOMPARE(Texts(r), QString());
        const QByteArray saved = r.folder.iniBytes();
        QVERIFY(saved.contains("\r\nOpSourse=1\r\n"));
        QVERIFY2(!saved.contains("Bergen"), saved.constData());
    }

    // "Łódź" typed as the KOF city: OK names the letters and the box, the window stays
    // open with the text, nothing is saved; mended, OK saves it.
    void letterTheCodePageLacksIsRefusedAndTheWindowStays()
    {
        ReceiveDriver r(kProgramFolder);
        r.choose(false, 0, 1);
        ModalAnswerer answers(&r.session);
        QStringList seen;
        answers.beforeAnswer = [&](QWidget* window) {
            auto* city = window->findChild<QLineEdit*>("Tx4");
            seen << city->text() + (city->hasFocus() ? " (focus on " + city->selectedText() + ")" : QString());
            city->setFocus();
            if (seen.size() == 1) {
                TypeText(city, QString::fromUtf8("Łódź"));
            } else {
                city->clear();
                TypeText(city, "Lodz");
            }
        };
        answers.expect("F_KOFStp", "ComOK");
        answers.expect("F_KOFStp", "ComOK");
        r.click("ComSaveSetings");
        QVERIFY(answers.done());
        QCOMPARE(answers.answered.filter("unexpected"), QStringList());
        QCOMPARE(seen, QStringList({"", QString::fromUtf8("Łódź (focus on Ł)")}));
        QCOMPARE(r.folder.interaction.messages.size(), size_t(1));
        const RecordingInteraction::Message& box = r.folder.interaction.messages[0];
        QVERIFY(box.unicode);
        QCOMPARE(QString::fromStdString(box.text),
                 QString::fromUtf8("The text \"Łódź\" typed as City holds the characters \"Ł\", \"ź\", which have no "
                                   "place in Windows-1252, the code page that the program keeps its settings and "
                                   "writes its files in.\r\nIt would be saved and written as \"?ód?\": change the "
                                   "text, then press OK again."));
        QVERIFY(r.folder.iniBytes().contains("\r\nCity=Lodz\r\n"));
    }
};

QTEST_MAIN(OptionChoicesKeptTest)
#include "tst_OptionChoicesKept.moc"
