// The window's controls: places, sizes, names, texts, fonts and tab order.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "form1.h"
#include "picture_area.h"
#include "play/controls.h"

namespace Kornbel {
namespace {

// Font of the value labels: DejaVu Sans stands in for the Japanese UI font
// the layout was designed with, at the same point sizes.
QFont ValueFont(double points) {
    QFont font("DejaVu Sans");
    font.setPointSizeF(points);
    return font;
}

// What a button does and, from the control table, the keys that do the same.
QString ToolTip(const char* what, Action action) {
    return QString("%1 (%2)").arg(what, QString::fromStdString(ControlsText(action)));
}

}  // namespace

QLabel* Form1::AddLabel(const char* name, const QString& text, QPoint location) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->move(location);
    label->adjustSize();
    return label;
}

QPushButton* Form1::AddButton(const char* name, const QString& text, const QString& tool_tip,
                              QRect geometry, void (Form1::*on_click)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setToolTip(tool_tip);
    button->setGeometry(geometry);
    connect(button, &QPushButton::clicked, this, on_click);
    button->installEventFilter(this);  // keyboard controls before the button's own keys
    return button;
}

void Form1::InitializeComponent() {
    setObjectName("Form1");
    setWindowTitle("Form1");
    resize(504, 572);

    // Created in this order, so later controls lie above earlier ones.
    label1 = AddLabel("label1", "label1", {29, 542});
    ResetButton = AddButton("ResetButton", "RESET",
                            ToolTip("Rebuild the starting scene and stop", Action::kReset),
                            {308, 512, 75, 23}, &Form1::ResetButton_Click);
    TimeLabel = AddLabel("TimeLabel", "0", {28, 512});
    SmallerButton = AddButton("SmallerButton", ">", ToolTip("Zoom out", Action::kZoomOut),
                              {444, 512, 20, 23}, &Form1::SmallerButton_Click);
    BiggerButton = AddButton("BiggerButton", "<", ToolTip("Zoom in", Action::kZoomIn),
                             {418, 512, 20, 23}, &Form1::BiggerButton_Click);
    ScaleLabel = AddLabel("ScaleLabel", "1", {130, 512});
    time = AddLabel("time", "time", {29, 492});
    scale = AddLabel("scale", "scale", {132, 492});
    s = AddLabel("s", "[s]", {99, 512});

    pictureBox1 = new PictureArea(this);
    pictureBox1->setObjectName("pictureBox1");
    pictureBox1->setGeometry(25, 21, 450, 450);
    pictureBox1->installEventFilter(this);  // the mouse over the picture
    // The picture stays blank until the first START; until then it says how
    // to begin.
    pictureBox1->setToolTip(QString("%1 or START starts; %2 shows the help")
                                .arg(QString::fromStdString(ControlsText(Action::kStartStop)),
                                     QString::fromStdString(ControlsText(Action::kToggleHelp))));

    StartButton = AddButton("StartButton", "START", ToolTip("Run", Action::kStartStop),
                            {308, 483, 75, 23}, &Form1::StartButton_Click);
    StopButton = AddButton("StopButton", "STOP", ToolTip("Pause", Action::kStartStop),
                           {400, 483, 75, 23}, &Form1::StopButton_Click);

    for (QLabel* label : {TimeLabel, s, ScaleLabel}) {
        label->setFont(ValueFont(12));
        label->adjustSize();
    }
    label1->setFont(ValueFont(9.75));
    label1->adjustSize();

    // Tab moves STOP, START, <, >, RESET; labels and the picture take no focus.
    setTabOrder(StopButton, StartButton);
    setTabOrder(StartButton, BiggerButton);
    setTabOrder(BiggerButton, SmallerButton);
    setTabOrder(SmallerButton, ResetButton);

    timer1 = new QTimer(this);
    timer1->setObjectName("timer1");
    connect(timer1, &QTimer::timeout, this, &Form1::OnFrameTimer);
}

}  // namespace Kornbel
