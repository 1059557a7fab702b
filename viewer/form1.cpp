#include "form1.h"

#include <QLabel>
#include <QTimer>
#include <utility>

#include "controls_help.h"
#include "grab_mark.h"
#include "info_panel.h"
#include "number_text.h"
#include "picture_area.h"
#include "text_table.h"

namespace Kornbel {
namespace {

constexpr double kZoomFactor = 1.5;

// Labels size themselves to their text, as they do when first laid out.
void ShowNumber(QLabel* label, double value) {
    label->setText(NumberText(value));
    label->adjustSize();
}

TextRows HelpRows() {
    TextRows rows;
    for (const ControlHelp& help : kControlsHelp) rows.emplace_back(help.control, help.action);
    return rows;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    schedule.Reset();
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
    RestoreHomeZoom();
}

// START on a running simulation changes nothing.
void Form1::StartButton_Click() {
    if (timer1->isActive()) return;
    if (pacer.pace() == Pace::kFastest) {
        timer1->start();
    } else {
        const FrameClock::time_point now = FrameClock::now();
        pacer.Start(now);
        timer1->start(pacer.MillisecondsToDeadline(now));
    }
}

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
// and the pace carry on, and the labels and picture keep the last frame
// until the next. A held disc is let go: its slot now holds another disc.
void Form1::ResetButton_Click() {
    schedule.Reset();
    timer1->stop();
    grab.Release();
    burst_since_reset = 0;
    RestoreHomeZoom();
}

void Form1::RestoreHomeZoom() {
    camscale = pictureBox1->width() / lc;
    zoom_level = 0;
    ShowScale();
}

void Form1::ShowScale() { ShowNumber(ScaleLabel, camscale); }

void Form1::SetPace(Pace pace) {
    const bool running = timer1->isActive();
    timer1->stop();
    pacer.SetPace(pace);
    ConfigureTimer();
    if (running) StartButton_Click();
}

void Form1::ConfigureTimer() {
    if (pacer.pace() == Pace::kFastest) {
        timer1->setSingleShot(false);
        timer1->setTimerType(Qt::CoarseTimer);
        timer1->setInterval(1);
    } else {
        timer1->setSingleShot(true);
        timer1->setTimerType(Qt::PreciseTimer);
    }
}

// A paced timer is armed afresh after each wake, once the frame is made, so
// frames never queue up behind a slow one.
void Form1::OnFrameTimer() {
    if (pacer.pace() == Pace::kFastest) {
        timer1_Tick();
        return;
    }
    if (pacer.TakeFrame(FrameClock::now())) timer1_Tick();
    timer1->start(pacer.MillisecondsToDeadline(FrameClock::now()));
}

void Form1::SingleFrame() {
    if (!timer1->isActive()) timer1_Tick();
}

void Form1::timer1_Tick() {
    const FrameClock::time_point start = FrameClock::now();
    discs_before_steps.reset();
    // A disc that bursts is let go at once, before a later drop can put a new
    // disc in its slot.
    schedule.Frame(
        {.before = [this] { BeforeStep(); }, .after = [this] { grab.LetGoIfGone(store); }});
    // Discs vanish only by bursting during the steps; the drop comes before.
    burst_since_reset += *discs_before_steps - CountDiscs(store);
    const FrameClock::time_point end = FrameClock::now();
    meter.AddFrame(end, FrameSchedule::kStepsPerFrame,
                   FrameSchedule::kStepsPerFrame * FrameSchedule::dt, end - start);

    ShowNumber(label1, schedule.param()[1]);
    ShowPicture();
}

void Form1::BeforeStep() {
    if (!discs_before_steps) discs_before_steps = CountDiscs(store);
    grab.Pull(store, FrameSchedule::dt);
}

void Form1::ShowPicture() {
    QImage frame = DrawPicture();
    ShowNumber(TimeLabel, schedule.SimulatedTime());
    pictureBox1->ShowFrame(std::move(frame));
}

QImage Form1::DrawPicture() {
    // One image pixel per screen pixel, so that the picture is sharp on HiDPI.
    const qreal ratio = pictureBox1->devicePixelRatioF();
    QImage frame(pictureBox1->size() * ratio, QImage::Format_RGB32);
    frame.setDevicePixelRatio(ratio);
    scene_painter.DrawScene(frame, store.elements(), store.pe_n(), store.wa_n(), store.glue_n(),
                            store.bomb_n(), camscale, overlays);
    if (grab.holding()) {
        const Element& disc = store.elements()[grab.slot()];
        DrawGrabMark(frame, View(), {disc.x, disc.y}, grab.cursor());
    }
    if (show_info) {
        // Laying text out costs more than the rest of a frame: while running,
        // the figures are set afresh ten times a second, not every frame.
        const FrameClock::time_point now = FrameClock::now();
        if (info_table.isNull() || info_table.devicePixelRatio() != ratio || !timer1->isActive() ||
            now - info_table_made >= std::chrono::milliseconds(100)) {
            const InfoFigures figures{CountScene(store), burst_since_reset, pacer.pace(),
                                      meter.Rates(now)};
            info_table = RenderTextTable(InfoRows(figures), ratio);
            info_table_made = now;
        }
        DrawTextTable(frame, info_table, TablePlace::kTopLeft);
    }
    if (show_help) {
        if (help_table.isNull() || help_table.devicePixelRatio() != ratio) {
            help_table = RenderTextTable(HelpRows(), ratio);
        }
        DrawTextTable(frame, help_table, TablePlace::kCentre);
    }
    return frame;
}

PictureView Form1::View() const {
    return {double(pictureBox1->width()), double(pictureBox1->height()), camscale};
}

void Form1::RedrawIfStopped() {
    if (!timer1->isActive()) ShowPicture();
}

void Form1::ToggleOverlay(bool& shown) {
    shown = !shown;
    RedrawIfStopped();
}

}  // namespace Kornbel
