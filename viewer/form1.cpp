#include "form1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <utility>

#include "number_text.h"
#include "picture_area.h"
#include "scene_painter.h"

namespace Kornbel {
namespace {

constexpr int kDropInterval = 80;  // ticks between two dropped particles
constexpr int kParticleTypes = 6;
constexpr int kStepsPerFrame = 10;
constexpr double kZoomFactor = 1.5;
// Ten steps either way keep the drawing within sane pixel coordinates
// (about 288 down to 0.087 pixels per unit from the home zoom of 5).
constexpr int kMaxZoomSteps = 10;

// Labels size themselves to their text, as they do when first laid out.
void ShowNumber(QLabel* label, double value) {
    label->setText(NumberText(value));
    label->adjustSize();
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
}

void Form1::showEvent(QShowEvent* event) {
    if (!loaded) {
        loaded = true;
        Form1_Load();
    }
    QWidget::showEvent(event);
}

void Form1::Form1_Load() {
    timer1->setInterval(1);
    timer1->stop();
    step = 0;
    RestoreHomeZoom();
}

void Form1::StartButton_Click() { timer1->start(); }

void Form1::StopButton_Click() { timer1->stop(); }

void Form1::BiggerButton_Click() {
    if (zoom_level == kMaxZoomSteps) return;
    ++zoom_level;
    camscale *= kZoomFactor;
    ShowScale();
}

void Form1::SmallerButton_Click() {
    if (zoom_level == -kMaxZoomSteps) return;
    --zoom_level;
    camscale /= kZoomFactor;
    ShowScale();
}

// Rebuilds the starting scene in the same storage and stops. The tick count
// carries on, and the labels and picture keep the last frame until the next.
void Form1::ResetButton_Click() {
    store.ClearHistory();
    Config(store.pe_n(), store.wa_n(), store.glue_n(), store.elements());
    timer1->stop();
    step = 0;
    RestoreHomeZoom();
}

void Form1::RestoreHomeZoom() {
    camscale = pictureBox1->width() / lc;
    zoom_level = 0;
    ShowScale();
}

void Form1::ShowScale() { ShowNumber(ScaleLabel, camscale); }

void Form1::timer1_Tick() {
    ++tickCount;
    if (tickCount % kDropInterval == 0) {
        AddParticle(store.elements(), (tickCount / kDropInterval) % kParticleTypes, store.pe_n(),
                    store.wa_n());
    }
    for (int i = 0; i < kStepsPerFrame; ++i) {
        CalcStep(store.pe_n(), store.wa_n(), store.glue_n(), store.bomb_n(), store.elements(), dt,
                 param.data());
        ++step;
    }
    ShowNumber(label1, param[1]);

    QImage frame(pictureBox1->size(), QImage::Format_RGB32);
    DrawScene(frame, store.elements(), store.pe_n(), store.wa_n(), store.glue_n(), camscale);
    ShowNumber(TimeLabel, step * dt);
    pictureBox1->ShowFrame(std::move(frame));
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<const QKeyEvent&>(*event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys are matched whatever the modifiers, since + and < need Shift on many
// layouts. Holding Space does not toggle over and over.
bool Form1::HandleKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Space:
            if (!event.isAutoRepeat()) ToggleRunning();
            return true;
        case Qt::Key_R:
            ResetButton_Click();
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Less:
            BiggerButton_Click();
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Greater:
            SmallerButton_Click();
            return true;
        default:
            return false;
    }
}

void Form1::ToggleRunning() {
    if (timer1->isActive()) {
        StopButton_Click();
    } else {
        StartButton_Click();
    }
}

}  // namespace Kornbel
