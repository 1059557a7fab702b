// The window's picture area: shows the last finished frame in one piece.
#pragma once

#include <QImage>
#include <QWidget>

namespace Kornbel {

class PictureArea : public QWidget {
    Q_OBJECT

public:
    explicit PictureArea(QWidget* parent);

    // Keeps `frame` as the picture and schedules a repaint.
    void ShowFrame(QImage frame);

protected:
    // Copies the kept frame; before the first frame only the background shows.
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
};

}  // namespace Kornbel
