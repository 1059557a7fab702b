// The main window: a Qt shell over one sandbox. It runs the sandbox's frames
// from a frame timer and shows them in the picture area, with buttons to
// start, stop, zoom and reset. Keys of the control table act on the sandbox;
// the mouse holds discs, sets off blasts and zooms.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

#include "play/panel_rows.h"
#include "play/picture/picture.h"
#include "play/sandbox.h"
#include "scene_painter.h"

class QDragEnterEvent;
class QDropEvent;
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

    // Opens the saved moment in `path` (a dropped file, the command line's
    // FILE); an error shows in a message box and changes nothing. Ctrl+S
    // then saves to the same file.
    bool OpenPath(const QString& path);

protected:
    // Runs Form1_Load before the window is shown for the first time.
    void showEvent(QShowEvent* event) override;
    // Keys of the control table. Buttons pass their key presses through
    // eventFilter first, so Space toggles even while a button has the focus
    // (instead of clicking that button). The picture area's mouse events come
    // through eventFilter too.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A file dropped on the window is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Builds the controls at their fixed places, with names and tab order.
    void InitializeComponent();
    QLabel* AddLabel(const char* name, const QString& text, QPoint location);
    QPushButton* AddButton(const char* name, const QString& text, const QString& tool_tip,
                           QRect geometry, void (Form1::*on_click)());

    // Acts on a key of the control table; false for any other key.
    bool HandleKey(const QKeyEvent& event);
    // Shows what an action of the sandbox changed.
    void Apply(const ActionEffect& effect);

    // Ctrl+S: saves to the file last saved or opened, else asks for one.
    // Ctrl+O: asks for a file and opens it. Neither dialog blocks. Ctrl+C: the picture to the
    // clipboard.
    void SaveMoment();
    // Ctrl+E: asks for a format and a file, and writes the scene's data.
    void ExportData();
    void ExportTo(const QString& path, const QString& filter);
    void SaveTo(const QString& path);
    void OpenMoment();
    void CopyPicture();
    // Shows a message box without waiting for it to close.
    void ShowError(const QString& message);
    // Acts on a mouse event over the picture area; false for other events.
    bool HandleMouse(const QEvent& event);
    void MousePress(const QMouseEvent& event);
    void MouseMove(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    void Wheel(const QWheelEvent& event);
    WorldPoint WorldAt(QPointF position) const;

    // Pace of the frames: the 1 ms interval timer at the fastest pace, a
    // single-shot precise timer armed for each deadline otherwise. The timer
    // runs while the sandbox runs.
    void SyncTimer();
    void ConfigureTimer();
    void ArmTimer();
    void OnFrameTimer();

    // The last frame's diagnostic value, time and picture.
    void ShowFrame();
    // The current state drawn afresh, with the overlays that are on.
    void ShowPicture();
    QImage DrawPicture();
    // Shows a change to the overlays, zoom or grab at once while stopped;
    // while running the next frame shows it.
    void RedrawIfStopped();

    void Form1_Load();
    void ShowScale();

    // The simulation, its camera (lc, camscale), pace, grab and overlays.
    Sandbox sandbox;
    ScenePainter scene_painter;  // draws each frame; keeps its disc sprites

    bool loaded = false;  // Form1_Load has run
    QString save_path;    // where Ctrl+S saves without asking; empty at first

    PanelRows panels;                 // the info panel's and the help's rows
    std::optional<QPointF> pan_from;  // where a drag of the view last was, logical pixels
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
