#pragma once

#include "EntityCardBase.h"

// A media player's state and what it plays, five transport buttons, and the volume, mute and
// source controls of the attributes it had when the card was built.
class MediaPlayerCard : public EntityCardBase
{
    Q_OBJECT

public:
    PlainLabel* StateText = nullptr;
    PlainLabel* NowPlayingLabel = nullptr;
    DoubleSlider* VolumeSlider = nullptr;
    ToggleSwitch* MuteToggle = nullptr;
    OptionList* SourceCombo = nullptr;
    bool HasVolume = false;
    bool HasMute = false;
    bool HasSources = false;

    // The title, or the title and the artist joined by " — "; empty without a title.
    QString NowPlayingText() const;

protected:
    void BuildContent(QVBoxLayout* panel) override;
    void RefreshContent() override;

private:
    double VolumePercent() const;
    bool IsMuted() const;
    void VolumeSlider_ValueChanged(double value);
    void MuteToggle_Toggled(bool isOn);
};
