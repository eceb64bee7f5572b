/*
 * Builds the player's controls from the attributes present at build time and keeps them in step
 * with later records. The Has flags are set once in BuildContent, and RefreshContent uses them to
 * decide which optional controls to update, so an attribute that first appears later gets no
 * control. User changes go the other way, from a control through its handler to a service call.
 * Both directions share the updating flag, which keeps a refresh from being sent back to the
 * server.
 */
#include "MediaPlayerCard.h"

#include "DoubleSlider.h"
#include "IconFont.h"
#include "OptionList.h"
#include "PlainLabel.h"
#include "SegoeGlyphs.h"
#include "ToggleSwitch.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString CallDomain = QStringLiteral("media_player");
const QString VolumeLevel = QStringLiteral("volume_level");
const QString IsVolumeMuted = QStringLiteral("is_volume_muted");
const QString Source = QStringLiteral("source");
}

QString MediaPlayerCard::NowPlayingText() const
{
    const QString title = GetString(Attributes(), QStringLiteral("media_title"));
    // The title decides: an artist without a title gives an empty text, never a dangling
    // separator.
    if (title.isEmpty())
        return QString("");
    const QString artist = GetString(Attributes(), QStringLiteral("media_artist"));
    return artist.isEmpty() ? title : title + QStringLiteral(" — ") + artist;
}

double MediaPlayerCard::VolumePercent() const
{
    // The attribute is a fraction and the slider works in percent, so 0.35 gives 35; the start
    // value of 0 stands in when there is no number to read.
    double level = 0.0;
    TryGetNumber(VolumeLevel, level);
    return level * 100.0;
}

bool MediaPlayerCard::IsMuted() const
{
    return GetBool(IsVolumeMuted, false);
}

void MediaPlayerCard::BuildContent(QVBoxLayout* panel)
{
    StateText = MakeValueText(HumanizedStateOrUnknown());
    StateText->setObjectName(QStringLiteral("StateText"));
    panel->addWidget(StateText);
    NowPlayingLabel = MakeSecondaryText(NowPlayingText(), 15);
    NowPlayingLabel->setObjectName(QStringLiteral("NowPlayingLabel"));
    NowPlayingLabel->setContentsMargins(0, 0, 0, 8);
    panel->addWidget(NowPlayingLabel);

    const QList<QPushButton*> transport =
        MakeServiceButtons(CallDomain, {{"PreviousButton", {}, "media_previous_track", "Previous track"},
                                        {"PlayButton", {}, "media_play", "Play"},
                                        {"PauseButton", {}, "media_pause", "Pause"},
                                        {"StopButton", {}, "media_stop", "Stop"},
                                        {"NextButton", {}, "media_next_track", "Next track"}});
    // Icons are matched to buttons by index, so this array must keep the order and length of the
    // button list above.
    const char32_t icons[] = {SegoeGlyphs::Previous, SegoeGlyphs::Play, SegoeGlyphs::Pause, SegoeGlyphs::Stop,
                              SegoeGlyphs::Next};
    for (qsizetype i = 0; i < transport.size(); ++i)
        IconFont::ShowOn(transport[i], icons[i], 18);
    panel->addWidget(MakeButtonRow(transport, 6));

    // Presence of the key is what counts, not its value, so a volume that is null at build time
    // still gets a slider, which later refreshes can fill.
    HasVolume = Attributes().contains(VolumeLevel);
    if (HasVolume) {
        panel->addWidget(MakeSectionHeader(QStringLiteral("Volume")));
        VolumeSlider = MakeSlider(0.0, 100.0, VolumePercent(), 1.0);
        VolumeSlider->setObjectName(QStringLiteral("VolumeSlider"));
        connect(VolumeSlider, &DoubleSlider::ValueChanged, this, &MediaPlayerCard::VolumeSlider_ValueChanged);
        panel->addWidget(VolumeSlider);
    }

    HasMute = Attributes().contains(IsVolumeMuted);
    if (HasMute) {
        MuteToggle = MakeToggle(QStringLiteral("Mute"), IsMuted(), [this](bool isOn) { MuteToggle_Toggled(isOn); });
        MuteToggle->setObjectName(QStringLiteral("MuteToggle"));
        panel->addWidget(MuteToggle);
    }

    SourceCombo = AddAttributeCombo(panel, QStringLiteral("Source"), QStringLiteral("source_list"),
                                    GetString(Attributes(), Source), {CallDomain, QStringLiteral("select_source"), Source});
    // The combo may come back null, and then the card has no source control to name or refresh.
    HasSources = SourceCombo != nullptr;
    if (HasSources)
        SourceCombo->setObjectName(QStringLiteral("SourceCombo"));
}

void MediaPlayerCard::RefreshContent()
{
    // Must be in place before any control is changed: the volume and mute handlers return early
    // while it lives, so values set here cause no service calls.
    const UpdatingScope updating(*this);
    if (StateText)
        StateText->setText(HumanizedStateOrUnknown());
    if (NowPlayingLabel)
        NowPlayingLabel->setText(NowPlayingText());
    if (HasVolume)
        RefreshSlider(VolumeSlider, VolumePercent());
    if (HasMute && MuteToggle)
        MuteToggle->SetIsOn(IsMuted());
    if (HasSources && SourceCombo)
        SelectExactly(SourceCombo, GetString(Attributes(), Source));
}

void MediaPlayerCard::VolumeSlider_ValueChanged(double value)
{
    if (IsUpdating())
        return;
    // Rounded to a whole percent before it becomes a fraction again: 34.6 becomes 35 and is sent
    // as 0.35.
    StartServiceCall(CallDomain, QStringLiteral("volume_set"), QJsonObject{{VolumeLevel, RoundHalfToEven(value) / 100.0}});
}

void MediaPlayerCard::MuteToggle_Toggled(bool isOn)
{
    if (IsUpdating())
        return;
    StartServiceCall(CallDomain, QStringLiteral("volume_mute"), QJsonObject{{IsVolumeMuted, isOn}});
}
