// The main window: owns one simulation, runs it from a frame timer and shows
// it in the picture area, with buttons to start, stop, zoom and reset.
#pragma once

#include <QWidget>
#include <array>

#include "element_store.h"

class QKeyEvent;
class QLabel;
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
    // Keys that work like the buttons: Space, R, + - < >. Buttons pass
    // their key presses through eventFilter first, so Space toggles even
    // while a button has the focus (instead of clicking that button).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the controls at their fixed places, with names and tab order.
    void InitializeComponent();
    QLabel* AddLabel(const char* name, const QString& text, QPoint location);
    QPushButton* AddButton(const char* name, const QString& text, QRect geometry,
                           void (Form1::*on_click)());

    // Acts on a key of the keyboard controls; false for any other key.
    bool HandleKey(const QKeyEvent& event);
    void ToggleRunning();

    void Form1_Load();
    // Home zoom: the picture area's width shows lc length units.
    void RestoreHomeZoom();
    void ShowScale();

    // 200 particles, 4 walls, 100 glue bonds, 100 bombs.
    ElementStore store{kWindowBlocks};
    std::array<double, 10> param{};  // diagnostics written by each time step

    const double lc = 90.0;   // world length across the picture at home zoom
    const double dt = 0.005;  // seconds per time step
    int step = 0;             // time steps since load or the last reset
    int tickCount = 0;        // frames since construction; never reset
    double camscale = 0;      // pixels per world length unit
    int zoom_level = 0;       // zoom steps from home, within +-kMaxZoomSteps

    bool loaded = false;  // Form1_Load has run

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
