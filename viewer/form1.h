// The main window: owns one simulation, runs it from a frame timer and shows
// it in the picture area, with buttons to start, stop, zoom and reset. Keys
// choose the pace, make single frames and toggle overlays; the mouse holds
// discs, sets off blasts and zooms.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "disc_grab.h"
#include "element_store.h"
#include "frame_pacer.h"
#include "frame_rate_meter.h"
#include "frame_schedule.h"
#include "scene_painter.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QWheelEvent;
class QPushButton;
class QTimer;

namespace Kornbel {

class PictureArea;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void StartButton_Click();
    void StopButton_Click();
    void BiggerButton_Click();
    void SmallerButton_Click();
    void ResetButton_Click();

    // One frame: a drop when due, ten time steps, labels and picture.
    void timer1_Tick();

protected:
    // Runs Form1_Load before the window is shown for the first time.
    void showEvent(QShowEvent* event) override;
    // Keys of the window (Space, R, + - < >, 1-4, N, F, B, I, H, F1). Buttons pass
    // their key presses through eventFilter first, so Space toggles even
    // while a button has the focus (instead of clicking that button). The
    // picture area's mouse events come through eventFilter too.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the controls at their fixed places, with names and tab order.
    void InitializeComponent();
    QLabel* AddLabel(const char* name, const QString& text, QPoint location);
    QPushButton* AddButton(const char* name, const QString& text, const QString& tool_tip,
                           QRect geometry, void (Form1::*on_click)());

    // Acts on a key of the keyboard controls; false for any other key.
    bool HandleKey(const QKeyEvent& event);
    void ToggleRunning();
    // Acts on a mouse event over the picture area; false for other events.
    bool HandleMouse(const QEvent& event);
    void MousePress(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    void Wheel(const QWheelEvent& event);
    WorldPoint WorldAt(QPointF position) const;
    // The picture area's view mapping, in logical pixels.
    PictureView View() const;

    // Pace of the frames: the 1 ms interval timer at the fastest pace, a
    // single-shot precise timer armed for each deadline otherwise.
    void SetPace(Pace pace);
    void ConfigureTimer();
    void OnFrameTimer();
    // N: one frame, only while stopped.
    void SingleFrame();
    // Before each time step of a frame: the pull on a held disc; before the
    // first, the count of discs that the frame's bursts are counted from.
    void BeforeStep();

    // The current state drawn afresh, with the overlays that are on.
    void ShowPicture();
    QImage DrawPicture();
    // Shows a change to the overlays, zoom or grab at once while stopped;
    // while running the next frame shows it.
    void RedrawIfStopped();
    void ToggleOverlay(bool& shown);

    void Form1_Load();
    // Home zoom: the picture area's width shows lc length units.
    void RestoreHomeZoom();
    void ShowScale();

    // 200 particles, 4 walls, 100 glue bonds, 100 bombs.
    ElementStore store{kWindowBlocks};
    // Drops and time steps of each frame; counts ticks and steps.
    FrameSchedule schedule{store};
    ScenePainter scene_painter;  // draws each frame; keeps its disc sprites
    Overlays overlays;           // drawn over the scene; none by default

    // Ten steps either way keep the drawing within sane pixel coordinates
    // (about 288 down to 0.087 pixels per unit from the home zoom of 5).
    static constexpr int kMaxZoomSteps = 10;

    const double lc = 90.0;  // world length across the picture at home zoom
    double camscale = 0;     // pixels per world length unit
    int zoom_level = 0;      // zoom steps from home, within +-kMaxZoomSteps

    bool loaded = false;  // Form1_Load has run

    FramePacer pacer;
    FrameRateMeter meter;
    DiscGrab grab;
    std::int64_t burst_since_reset = 0;     // discs that vanished in time steps
    std::optional<int> discs_before_steps;  // of the frame being made
    bool show_info = false;
    bool show_help = false;
    QImage help_table;  // the help overlay, rendered once per pixel ratio
    QImage info_table;  // the info panel as last rendered, and when
    FrameClock::time_point info_table_made;
    int wheel_angle = 0;  // wheel turn not yet used for a zoom step, eighths of a degree

    QLabel* label1 = nullptr;
    QPushButton* ResetButton = nullptr;
    QLabel* TimeLabel = nullptr;
    QPushButton* SmallerButton = nullptr;
    QPushButton* BiggerButton = nullptr;
    QLabel* ScaleLabel = nullptr;
    QLabel* time = nullptr;
    QLabel* scale = nullptr;
    QLabel* s = nullptr;
    PictureArea* pictureBox1 = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* StopButton = nullptr;
    QTimer* timer1 = nullptr;
};

}  // namespace Kornbel
