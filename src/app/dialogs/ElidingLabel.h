#pragma once

#include <QLabel>

// A one-line plain-text label that ends its text with "…" when it does not fit, cutting at any
// character. It asks for no width of its own, so a long text never widens its layout.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The whole text; text() is what is shown.
    QString FullText() const { return m_fullText; }
    void SetFullText(const QString& text);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();

    QString m_fullText;
};
