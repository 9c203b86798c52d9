/*
 * Builds a modal dialog of eight radio-button groups, split between a units frame and a
 * corrections frame, all driven by the kGroups table, which ties each group to an int member of
 * SdrOptions through a member pointer. The constructor creates the groups and checks the design
 * defaults, then, unless CreateIniMode is set, reads the settings profile and checks the stored
 * indexes. select and selection use the same table in opposite directions: option values to
 * buttons, and checked buttons back to values. OK copies the selection into the shared store and
 * saves it; Cancel leaves "Cancel" in TransferStatus.
 */
#include "dialogs/F_Sdr.h"

#include "app/ProgramState.h"
#include "app/SettingsFileReader.h"
#include "app/SettingsModel.h"
#include "app/gui/Twips.h"
#include "dialogs/SettingsSaveReport.h"
#include "platform/Profile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrelo {

namespace {

// One row per option group; a row's position must match the F_Sdr::Group enum, because
// m_options[g] and constants such as OpCR index by that same position.
struct GroupRow {
    const char* name;     // the option array's name
    const char* caption;  // the group's caption label
    bool corrections;     // in the "CORRECTIONS:" frame, else "UNITS:"
    // Member pointer to the SdrOptions field that holds the group's button index; select reads
    // through it and selection writes through it.
    int SdrOptions::*value;
    std::vector<const char*> texts;
};

// Sized by kGroupCount, so there is one row per enum value; OpCR is 5, so kGroups[5] is the
// curvature row and m_options[OpCR] holds its buttons.
const GroupRow kGroups[F_Sdr::kGroupCount] = {
    {"OpAng", "Angle units", false, &SdrOptions::angleUnits, {"Degrees", "Gon", "Mil"}},
    {"OpDis", "Distance units", false, &SdrOptions::distanceUnits, {"Meters", "US Feet", "Intl. Feet"}},
    {"OpPres", "Pressure units", false, &SdrOptions::pressureUnits, {"mmHg", "InchHg", "mbar"}},
    {"OpTemp", "Temperature units", false, &SdrOptions::temperatureUnits, {"Celsius", "Fahrenheit"}},
    {"OpTP", "Temperature and Pressure", true, &SdrOptions::temperatureAndPressure, {"On", "Off"}},
    {"OpCR", "Curvature and Refraction", true, &SdrOptions::curvatureAndRefraction, {"On", "Off"}},
    {"OpRCon", "Refraction constant", true, &SdrOptions::refractionConstant, {"0.132", "0.200"}},
    {"OpSL", "Sea level", true, &SdrOptions::seaLevel, {"On", "Off"}},
};

constexpr int kClientWidth = 5925; // twips
constexpr int kClientHeight = 4425;

QGroupBox* MakeFrame(const char* name, const char* caption, QWidget* parent)
{
    // Only the frame is made bold; createGroups gives each group box a plain copy of this font.
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    // A layout built with the frame as parent becomes the frame's layout, which createGroups later
    // reaches through frame->layout().
    new QVBoxLayout(frame);
    return frame;
}

} // namespace

F_Sdr::F_Sdr(SettingsModel& model, ProgramState& state, UserInteraction& ui, SdrOptions& store,
             QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_model(model)
    , m_ui(ui)
    , m_state(state)
    , m_store(store)
{
    setObjectName("F_Sdr");
    setWindowTitle("SDR conversion settings");
    setModal(true);
    createGroups();
    // The design size in twips is grown to the layout's minimum hint, so a larger font cannot clip
    // the groups.
    resize(QSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight)).expandedTo(minimumSizeHint()));
    // Returning here also skips OpCR_Click, so the refraction buttons keep the enabled state they
    // were created with.
    if (m_state.CreateIniMode)
        return;
    Profile ini;
    LoadSettingsProfile(ini, m_state.IniPath, m_model.held);
    // The store rounds a stored index and keeps it only when its group has that
    // button; anything else leaves the design selection.
    select(LoadSdrOptions(ini));
    // select uses setChecked, which does not emit clicked, so the connected slot has to be run by
    // hand to match the loaded curvature choice.
    OpCR_Click();
}

void F_Sdr::createGroups()
{
    auto* layout = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    QGroupBox* units = MakeFrame("FrUnits", "UNITS:", this);
    QGroupBox* corrections = MakeFrame("FrCorrections", "CORRECTIONS:", this);
    frames->addWidget(units);
    frames->addWidget(corrections);
    layout->addLayout(frames);
    // A default-constructed SdrOptions holds the design selection.
    const SdrOptions design;
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupRow& row = kGroups[g];
        QGroupBox* frame = row.corrections ? corrections : units;
        // A picture box per group, so that its buttons exclude only each other.
        auto* box = new QWidget(frame);
        box->setObjectName(QString("Pic") + row.name);
        QFont plain = frame->font(); // only the frames' captions are bold
        plain.setBold(false);
        box->setFont(plain);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->addWidget(new QLabel(row.caption, box));
        auto* buttons = new QHBoxLayout;
        for (size_t i = 0; i < row.texts.size(); ++i) {
            auto* button = new QRadioButton(row.texts[i], box);
            // Object names join the array name and the index, such as "OpAng0" for Degrees.
            button->setObjectName(QString(row.name) + QString::number(i));
            buttons->addWidget(button);
            m_options[g].push_back(button);
        }
        buttons->addStretch();
        boxLayout->addLayout(buttons);
        frame->layout()->addWidget(box);
    }
    // Each group starts with its design button checked, so a stored index that select skips still
    // leaves one button chosen.
    select(design);
    // Only the curvature buttons are connected; clicked fires for user clicks only, not for
    // setChecked.
    for (QRadioButton* button : m_options[OpCR])
        connect(button, &QRadioButton::clicked, this, &F_Sdr::OpCR_Click);

    auto* comOK = new QPushButton("&OK", this);
    comOK->setObjectName("ComOK");
    auto* comCancel = new QPushButton("&Cancel", this);
    comCancel->setObjectName("ComCancel");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(comOK);
    buttonRow->addWidget(comCancel);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    connect(comOK, &QPushButton::clicked, this, &F_Sdr::ComOK_Click);
    connect(comCancel, &QPushButton::clicked, this, &F_Sdr::reject);
}

void F_Sdr::select(const SdrOptions& options)
{
    for (int g = 0; g < kGroupCount; ++g) {
        // Out-of-range indexes are skipped: the temperature group has two buttons, so a stored 2
        // or -1 keeps the button checked before.
        const int index = options.*kGroups[g].value;
        if (index >= 0 && index < static_cast<int>(m_options[g].size()))
            m_options[g][index]->setChecked(true);
    }
}

SdrOptions F_Sdr::selection() const
{
    // A group with no checked button keeps the default value of this SdrOptions.
    SdrOptions options;
    for (int g = 0; g < kGroupCount; ++g)
        for (size_t i = 0; i < m_options[g].size(); ++i)
            if (m_options[g][i]->isChecked()) {
                options.*kGroups[g].value = static_cast<int>(i);
                break;
            }
    return options;
}

// The refraction constant matters only while curvature and refraction is on; its
// choice is kept and saved either way.
void F_Sdr::OpCR_Click()
{
    // Index 1 is "Off"; any other state, including no button checked, enables the refraction
    // constant.
    const bool on = !m_options[OpCR][1]->isChecked();
    for (QRadioButton* button : m_options[OpRCon])
        button->setEnabled(on);
}

void F_Sdr::ComOK_Click()
{
    // The store is replaced before the save, and accept follows whatever the save returns.
    m_store = selection();
    SaveWindowChoices(m_model, m_state.IniPath, {}, SdrSettingsValues(m_store), m_ui);
    accept();
}

void F_Sdr::reject()
{
    // TransferStatus is set before the dialog closes, so the caller can read it once exec returns.
    m_state.TransferStatus = "Cancel";
    QDialog::reject();
}

} // namespace tavrelo
