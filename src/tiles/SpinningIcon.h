#pragma once

#include <QLabel>

// An icon glyph that can be drawn turned about its centre.
class SpinningIcon : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double angle READ Angle WRITE SetAngle)

public:
    explicit SpinningIcon(QWidget* parent = nullptr);

    double Angle() const { return m_angle; }
    void SetAngle(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0;
};
