#pragma once

#include <QFont>
#include <QLabel>
#include <QTextLayout>
#include <memory>
#include <utility>
#include <vector>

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
    // The text broken into lines of one width, and the size the lines take.
    struct Lines
    {
        qreal Width = 0;
        QSizeF Size;
        std::unique_ptr<QTextLayout> Layout;
    };

    // Forgets the lines and their sizes when the text, the font or the alignment changed.
    void FollowText() const;
    // The size the lines take at the given width, laid out once for each text and width.
    QSizeF TextSize(qreal width) const;
    // The lines at the given width, kept for the width last laid out.
    const Lines& LaidOut(qreal width) const;
    // Breaks the text into lines of the given width.
    Lines LayOut(qreal width) const;
    // The room around the text: the contents margins and the label's margin.
    QSize Padding() const;

    // What the lines were laid out from; a change of any of them lays the text out again.
    mutable QString m_laidOutText;
    mutable QFont m_laidOutFont;
    mutable Qt::Alignment m_laidOutAlignment;
    // The text as laid out.
    mutable QString m_shownText;
    // The lines last laid out, and the sizes of the lines at the widths asked for lately.
    mutable Lines m_lines;
    mutable std::vector<std::pair<qreal, QSizeF>> m_sizes;
};
