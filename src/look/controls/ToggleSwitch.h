#pragma once

#include <QAbstractButton>

// An on/off switch with its header beside it. It is a checkable button, so assistive technology
// reads it as a check box with its state, and `toggled` carries every change of the position.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(const QString& header = QString(), QWidget* parent = nullptr);

    QString Header() const { return text(); }
    void SetHeader(const QString& header);

    bool IsOn() const { return isChecked(); }
    void SetIsOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TrackRect() const;
};
