#pragma once

#include <QLabel>

class QTextLayout;

// A label that always shows its text as plain text: texts from the server are never read as markup.
// A wrapping label breaks its lines at blanks where it can and anywhere inside a word that is
// wider than the label, so no text is ever cut off and no long value widens its panel.
class PlainLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlainLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Breaks the text into lines of the given width; gives the size the lines take.
    QSizeF LayOut(QTextLayout& layout, qreal width) const;
    // The room around the text: the contents margins and the label's margin.
    QSize Padding() const;
};
