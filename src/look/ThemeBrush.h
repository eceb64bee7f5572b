#pragma once

#include <QColor>
#include <QObject>

// A colour shared by everything painted with it: a change of colour reaches every user at once
// through Changed, so nothing has to be rebuilt.
class ThemeBrush : public QObject
{
    Q_OBJECT

public:
    explicit ThemeBrush(const QColor& color, QObject* parent = nullptr);

    QColor Color() const;
    void SetColor(const QColor& color);  // emits Changed only when the colour differs

signals:
    void Changed();

private:
    QColor m_color;
};
