#include "form1.h"

#include <QLabel>
#include <QTimer>
#include <utility>

#include "number_text.h"
#include "picture_area.h"
#include "play/picture/picture.h"

namespace Kornbel {
namespace {

// Labels size themselves to their text, as they do when first laid out.
void ShowNumber(QLabel* label, double value) {
    label->setText(NumberText(value));
    label->adjustSize();
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    InitializeComponent();
    setAcceptDrops(true);
}

void Form1::showEvent(QShowEvent* event) {
    if (!loaded) {
        loaded = true;
        Form1_Load();
    }
    QWidget::showEvent(event);
}

// Home zoom: the picture area's width shows lc length units.
void Form1::Form1_Load() {
    timer1->setInterval(1);
    timer1->stop();
    sandbox.camera().SetPictureSize(pictureBox1->width(), pictureBox1->height());
    sandbox.camera().Home();
    ShowScale();
}

// START on a running simulation and STOP on a stopped one change nothing.
void Form1::StartButton_Click() {
    if (sandbox.Start()) SyncTimer();
}

void Form1::StopButton_Click() {
    if (sandbox.Stop()) SyncTimer();
}

void Form1::BiggerButton_Click() { Apply(sandbox.Act(Action::kZoomIn)); }

void Form1::SmallerButton_Click() { Apply(sandbox.Act(Action::kZoomOut)); }

// Rebuilds the starting scene in the same storage and stops. The labels and
// picture keep the last frame until the next.
void Form1::ResetButton_Click() { Apply(sandbox.Act(Action::kReset)); }

void Form1::ShowScale() { ShowNumber(ScaleLabel, sandbox.camera().camscale()); }

void Form1::Apply(const ActionEffect& effect) {
    if (effect.close) close();  // the event loop ends once the window has closed
    if (effect.save) SaveMoment();
    if (effect.open) OpenMoment();
    if (effect.copy_picture) CopyPicture();
    if (effect.export_data) ExportData();
    if (effect.timing) SyncTimer();
    if (effect.zoom) ShowScale();
    if (effect.frame) ShowFrame();
    if (effect.picture) RedrawIfStopped();
}

void Form1::SyncTimer() {
    ConfigureTimer();
    if (sandbox.running()) {
        pictureBox1->setToolTip({});  // how to begin, no longer needed
        ArmTimer();
    } else {
        timer1->stop();
    }
}

void Form1::ConfigureTimer() {
    if (sandbox.pace() == Pace::kFastest) {
        timer1->setSingleShot(false);
        timer1->setTimerType(Qt::CoarseTimer);
        timer1->setInterval(1);
    } else {
        timer1->setSingleShot(true);
        timer1->setTimerType(Qt::PreciseTimer);
    }
}

void Form1::ArmTimer() {
    if (sandbox.pace() == Pace::kFastest) {
        timer1->start();
    } else {
        timer1->start(sandbox.MillisecondsToNextFrame());
    }
}

// A paced timer is armed afresh after each wake, once the frame is made, so
// frames never queue up behind a slow one.
void Form1::OnFrameTimer() {
    if (sandbox.FrameDue()) timer1_Tick();
    if (sandbox.pace() != Pace::kFastest) timer1->start(sandbox.MillisecondsToNextFrame());
}

void Form1::timer1_Tick() {
    sandbox.Frame();
    ShowFrame();
}

void Form1::ShowFrame() {
    ShowNumber(label1, sandbox.schedule().param()[1]);
    ShowPicture();
}

void Form1::ShowPicture() {
    QImage frame = DrawPicture();
    ShowNumber(TimeLabel, sandbox.schedule().SimulatedTime());
    pictureBox1->ShowFrame(std::move(frame));
}

QImage Form1::DrawPicture() {
    // One image pixel per screen pixel, so that the picture is sharp on HiDPI;
    // the window may have moved to a screen of another ratio.
    const qreal ratio = pictureBox1->devicePixelRatioF();
    const QSize device = pictureBox1->size() * ratio;
    sandbox.camera().SetDevicePixels(device.width(), device.height(), ratio);
    const PictureSize& picture = sandbox.camera().picture();
    QImage frame(picture.device_width, picture.device_height, QImage::Format_RGB32);
    frame.setDevicePixelRatio(picture.ratio);
    FramePicture shown = sandbox.Shown();
    panels.Fill(sandbox, shown);
    scene_painter.Draw(frame, sandbox.camera().View(), shown);
    return frame;
}

void Form1::RedrawIfStopped() {
    if (!sandbox.running()) ShowPicture();
}

}  // namespace Kornbel
