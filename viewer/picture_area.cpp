/*
 * Keeps the last frame given and paints it at the widget's top-left corner on each repaint; the
 * automatically filled Base background shows wherever the frame does not reach.
 */
#include "picture_area.h"

#include <QPainter>
#include <QPalette>
#include <utility>

namespace Kornbel {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void PictureArea::ShowFrame(QImage frame) {
    frame_ = std::move(frame);
    update();
}

void PictureArea::paintEvent(QPaintEvent* /*event*/) {
    if (frame_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, frame_);
}

}  // namespace Kornbel
