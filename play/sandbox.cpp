/*
 * Drives the simulation (store_, schedule_) from user input and keeps the rewind record, graph
 * series, pacer and camera in step with it. Hold, Lead, LetGo, BlastAt and SetParameters each
 * apply a hand edit and note it with rewind_. Apply replays those same edits when stepping back,
 * so the two paths must match. Frame lets rewind_ take a moment, advances, then records the series
 * and the frame's timing. ByHand wraps changes made by hand in an energy measure so that the
 * ledger credits them to one term.
 */
#include "play/sandbox.h"

#include <cmath>

#include "play/state/state.h"

namespace Kornbel {
namespace {

// How far an arrow key moves the held disc's target, length: a held key's
// repeats (about 30 a second) take it along at the pace a hand would.
constexpr double kArrowStep = 1.5;

}  // namespace

namespace {

// The energy of every disc in use.
double DiscsEnergy(const ElementStore& store) {
    // Only slots below pe_n that hold a disc count, each weighed with the store's gravity.
    double energy = 0;
    for (int i = 0; i < store.pe_n(); ++i) {
        if (store.elements()[i].exists)
            energy += DiscEnergy(store.elements()[i], store.physics().gravity);
    }
    return energy;
}

}  // namespace

Sandbox::Sandbox() {
    // A ledger is started here, as in Reset and Adopt. Now dereferences it.
    schedule_.Reset();
    store_.StartLedger();
}

template <typename Change>
void Sandbox::ByHand(double EnergyLedger::*term, Change&& change) {
    EnergyLedger* ledger = store_.ledger();
    // Without a ledger the change still happens, just unrecorded.
    if (ledger == nullptr) {
        change();
        return;
    }
    const double before = DiscsEnergy(store_);
    change();
    // The energy difference goes to the member the pointer names. For example, a blast taking the
    // total from 10 to 12 adds 2 to hand_blasts.
    ledger->*term += DiscsEnergy(store_) - before;
}

bool Sandbox::Start() {
    if (running_) return false;
    running_ = true;
    // Only a paced run needs the pacer's clock started; kFastest runs frames whenever asked.
    if (pacer_.pace() != Pace::kFastest) pacer_.Start(FrameClock::now());
    return true;
}

bool Sandbox::Stop() {
    if (!running_) return false;
    running_ = false;
    return true;
}

void Sandbox::Reset() {
    // The reset is noted first so that the rewind record holds it. Apply's kReset case repeats
    // only the scene part of these steps, without running_, the series or the camera.
    rewind_.NoteEdit({SceneEdit::Kind::kReset});
    schedule_.Reset();
    running_ = false;
    grab_.Forget();
    pick_.Drop();
    hand_blasts_.Clear();
    burst_since_reset_ = 0;
    series_.Clear();
    store_.StartLedger();
    camera_.Home();
}

FrameReport Sandbox::Frame() {
    const FrameClock::time_point start = FrameClock::now();
    // rewind_ is handed a way to take the current moment before this frame changes it.
    rewind_.BeforeFrame([this] { return Now(); });
    const FrameReport report = Advance();
    series_.Record(store_, schedule_);
    const FrameClock::time_point end = FrameClock::now();
    // steps_run times dt is the simulated time this frame covered, and end minus start is its wall
    // time, including the series record.
    meter_.AddFrame(end, report.steps_run, report.steps_run * FrameSchedule::dt, end - start);
    return report;
}

FrameReport Sandbox::Advance() {
    // A disc that bursts is let go at once, before a later drop can put a new
    // disc in its slot.
    const FrameReport report = schedule_.Frame({.before = [this] { PushAndPull(); },
                                                .after =
                                                    [this] {
                                                        grab_.LetGoIfGone(store_);
                                                        pick_.DropIfGone(store_);
                                                    }});
    // Counted since the last reset; Reset, Adopt and a replayed reset zero it.
    burst_since_reset_ += report.discs_burst;
    return report;
}

void Sandbox::PushAndPull() {
    // Hand-set blasts and the held disc change the discs' energy, which the
    // ledger counts: while they act, at a look over all discs.
    if (!hand_blasts_.live().empty()) {
        ByHand(&EnergyLedger::hand_blasts, [this] { hand_blasts_.Push(store_); });
    }
    if (grab_.holding()) {
        ByHand(&EnergyLedger::held_disc, [this] { grab_.Pull(store_, FrameSchedule::dt); });
    }
}

bool Sandbox::SingleFrame() {
    // A single frame runs only while stopped.
    if (running_) return false;
    Frame();
    return true;
}

void Sandbox::SetPace(Pace pace) {
    pacer_.SetPace(pace);
    // Restarting the pacer makes a new pace count from now.
    if (running_ && pace != Pace::kFastest) pacer_.Start(FrameClock::now());
}

bool Sandbox::FrameDue(FrameClock::duration early, FrameClock::duration lag) {
    // kFastest is always due. Otherwise the pacer decides, with the time shifted by `early`.
    return pacer_.pace() == Pace::kFastest || pacer_.TakeFrame(FrameClock::now() + early, lag);
}

int Sandbox::MillisecondsToNextFrame() const {
    return pacer_.MillisecondsToDeadline(FrameClock::now());
}

FrameRates Sandbox::Rates() { return meter_.Rates(FrameClock::now()); }

InfoFigures Sandbox::Info() {
    return {.scene = CountScene(store_),
            .burst_since_reset = burst_since_reset_,
            .pace = pacer_.pace(),
            .rates = Rates(),
            .running = running_,
            .simulated_time = schedule_.SimulatedTime(),
            .kinds = CountDiscsByKind(store_),
            .contacts = MeasureContacts(store_)};
}

// The pointer entries refuse a non-finite time. The keyboard paths call Hold, Lead and LetGo with
// nullopt.
bool Sandbox::GrabAt(WorldPoint at, double ms) { return std::isfinite(ms) && Hold(at, ms); }

bool Sandbox::MoveGrabTo(WorldPoint to, double ms) { return std::isfinite(ms) && Lead(to, ms); }

bool Sandbox::ReleaseGrab(double ms) { return std::isfinite(ms) && LetGo(ms); }

bool Sandbox::Hold(WorldPoint at, std::optional<double> ms) {
    // A second grab or a non-finite point is refused. If Grab finds no disc, nothing is noted and
    // false returns.
    if (grab_.holding() || !IsFinite(at)) return false;
    grab_.Grab(store_, at, ms);
    if (grab_.holding()) rewind_.NoteEdit({SceneEdit::Kind::kGrab, at, ms});
    return grab_.holding();
}

bool Sandbox::Lead(WorldPoint to, std::optional<double> ms) {
    if (!grab_.holding() || !IsFinite(to)) return false;
    grab_.MoveTo(to, ms);
    // Each move is noted, even one to the same target.
    rewind_.NoteEdit({SceneEdit::Kind::kMoveGrab, to, ms});
    return true;
}

bool Sandbox::LetGo(std::optional<double> ms) {
    if (!grab_.holding()) return false;
    // The release is weighed by ByHand so that its energy change goes to held_disc, as Pull's does
    // each frame.
    ByHand(&EnergyLedger::held_disc, [&] { grab_.Release(store_, ms); });
    rewind_.NoteEdit({SceneEdit::Kind::kReleaseGrab, {}, ms});
    return true;
}

bool Sandbox::BlastAt(WorldPoint at) {
    // If SetOff refuses the blast, nothing is noted.
    if (!IsFinite(at) || !hand_blasts_.SetOff(at)) return false;
    rewind_.NoteEdit({SceneEdit::Kind::kBlast, at});
    return true;
}

bool Sandbox::HoldingPicked() const { return grab_.holding() && pick_.slot() == grab_.slot(); }

bool Sandbox::ActOnPicked(Action action) {
    if (!pick_.slot()) return false;
    // The picked disc's position is read before any hold changes the grab.
    const Element& disc = store_.elements()[*pick_.slot()];
    switch (action) {
        case Action::kHoldPicked:
            // kHoldPicked toggles: a held picked disc is let go.
            if (HoldingPicked()) return LetGo(std::nullopt);
            if (!Hold({disc.x, disc.y}, std::nullopt)) return false;
            // The topmost disc under the picked one's centre is the one held.
            pick_.Choose(grab_.slot());
            return true;
        case Action::kBlastPicked:
            return BlastAt({disc.x, disc.y});
        default:
            return false;
    }
}

bool Sandbox::Arrow(int dx, int dy, bool forward) {
    if (HoldingPicked()) {
        // The target moves from the cursor by kArrowStep per unit of dx and dy, and ReachablePoint
        // bounds it for this disc.
        const Element& disc = store_.elements()[grab_.slot()];
        const WorldPoint from = grab_.cursor();
        return Lead(ReachablePoint(disc, {from.x + dx * kArrowStep, from.y + dy * kArrowStep}),
                    std::nullopt);
    }
    if (!pick_.slot()) return false;
    // With nothing held, the arrows move the pick to the next or previous disc about the camera
    // centre.
    if (forward) {
        pick_.Next(store_, camera_.centre());
    } else {
        pick_.Previous(store_, camera_.centre());
    }
    return true;
}

void Sandbox::Apply(const SceneEdit& edit) {
    switch (edit.kind) {
        case SceneEdit::Kind::kGrab:
            grab_.Grab(store_, edit.at, edit.ms);
            break;
        case SceneEdit::Kind::kMoveGrab:
            grab_.MoveTo(edit.at, edit.ms);
            break;
        case SceneEdit::Kind::kReleaseGrab:
            ByHand(&EnergyLedger::held_disc, [&] { grab_.Release(store_, edit.ms); });
            break;
        case SceneEdit::Kind::kBlast:
            hand_blasts_.SetOff(edit.at);
            break;
        // Contacts are listed on both sides, so spring energy is part of both totals, and the
        // difference goes to the parameters term.
        case SceneEdit::Kind::kParameters: {
            // New gravity or stiffness weighs the same heights and spring
            // forces anew: the ledger counts the change it makes.
            const double before = MeasureEnergy(store_, ListContacts(store_)).Total();
            schedule_.SetParameters(edit.parameters);
            if (EnergyLedger* ledger = store_.ledger()) {
                ledger->parameters += MeasureEnergy(store_, ListContacts(store_)).Total() - before;
            }
            break;
        }
        case SceneEdit::Kind::kReset:
            // Unlike Reset, this replay notes no edit and leaves running_, the series and the
            // camera alone.
            schedule_.Reset();
            grab_.Forget();
            pick_.Drop();
            hand_blasts_.Clear();
            burst_since_reset_ = 0;
            store_.StartLedger();
            break;
    }
}

bool Sandbox::ParameterArrow(int dx, int dy) {
    // A vertical arrow only moves the picked row, clamped. At row 0, Up (-1) stays at 0 and
    // returns false.
    if (dy != 0) {
        const int last = static_cast<int>(ParameterTable().size()) - 1;
        const int row = std::clamp(parameter_row_ + dy, 0, last);
        const bool moved = row != parameter_row_;
        parameter_row_ = row;
        return moved;
    }
    const Parameters stepped = StepParameter(parameters(), parameter_row_, dx);
    // A step that changes nothing, such as at a range limit, returns false without an edit.
    if (stepped == parameters()) return false;
    // True only when the new parameters were accepted.
    return SetParameters(stepped).empty();
}

std::string Sandbox::SetParameters(const Parameters& parameters) {
    // A fault is returned as text and nothing changes. Equal parameters succeed with no edit
    // noted.
    if (std::string fault = ParametersFault(parameters); !fault.empty()) return fault;
    if (parameters == schedule_.parameters()) return {};
    const SceneEdit edit{.kind = SceneEdit::Kind::kParameters, .parameters = parameters};
    // The edit is applied and then noted, so the rewind replays this same edit through Apply.
    Apply(edit);
    rewind_.NoteEdit(edit);
    return {};
}

PlaySettings Sandbox::Settings() const { return {pacer_.pace(), overlays_, camera_.zoom_level()}; }

// Dereferences the ledger, which StartLedger provides in the constructor, Reset and Adopt.
Moment Sandbox::Now() const { return {Capture(), grab_, burst_since_reset_, *store_.ledger()}; }

FramePicture Sandbox::Shown() const {
    FramePicture shown = SceneOf(store_);
    shown.overlays = {.force_chains = overlays_.force_chains,
                      .blasts = overlays_.blasts,
                      .kinds = overlays_.kinds};
    shown.hand_blasts = hand_blasts_.live();
    if (grab_.holding()) shown.held = HeldDisc{grab_.slot(), grab_.cursor()};
    shown.picked = pick_.slot();
    if (overlays_.graph) shown.graph = &series_.samples();
    if (overlays_.parameters) shown.parameters = ParameterPanelRows(parameters(), parameter_row_);
    return shown;
}

Snapshot Sandbox::Capture() const {
    // Saved keeps only the pace, the zoom and the force-chain, blast and info switches.
    return CaptureSnapshot(store_, schedule_, Settings().Saved(), hand_blasts_);
}

// The simulation of a snapshot or a kept moment, without its settings.
void Sandbox::Resume(const Snapshot& snapshot) {
    // Leaves the grab, the pick, the ledger and the settings to the caller.
    RestoreSnapshot(snapshot, store_, schedule_);
    hand_blasts_.Resume(snapshot.hand_blasts);
}

std::string Sandbox::Restore(const Snapshot& snapshot) {
    // A faulty snapshot is reported and leaves the sandbox unchanged.
    if (std::string fault = CheckSnapshot(snapshot, kWindowBlocks); !fault.empty()) return fault;
    Adopt(snapshot);
    return {};
}

void Sandbox::Adopt(const Snapshot& snapshot) {
    Resume(snapshot);
    running_ = false;
    grab_.Forget();
    pick_.Drop();
    burst_since_reset_ = 0;
    // The rewind record and the series belong to the scene being replaced, and the ledger starts
    // afresh from the adopted state.
    rewind_.Clear();
    series_.Clear();
    store_.StartLedger();
    // Settings() reads the current viewer state, so the help, kinds, graph and parameter panels
    // stay as they are, while the saved parts come from the snapshot.
    const PlaySettings settings = Settings().WithSaved(snapshot.settings);
    pacer_.SetPace(settings.pace);
    overlays_ = settings.overlays;
    camera_.ZoomTo(settings.zoom_steps);
}

std::string Sandbox::SaveFile(const std::string& path) const {
    return SaveSnapshotFile(path, Capture());
}

std::string Sandbox::OpenFile(const std::string& path) {
    const SnapshotRead read = OpenSnapshotFile(path, kWindowBlocks);
    if (!read.snapshot) return read.error;
    Adopt(*read.snapshot);
    return {};
}

std::string Sandbox::OpenText(std::string_view text) {
    const SnapshotRead read = ReadSnapshot(text, kWindowBlocks);
    if (!read.snapshot) return read.error;
    Adopt(*read.snapshot);
    return {};
}

bool Sandbox::StepBack() {
    // Stepping back always stops the run.
    running_ = false;
    // GoBack is given three callbacks: one restores a kept moment, one replays a noted edit, and
    // one advances a frame.
    const bool went_back = rewind_.GoBack(
        1,
        [this](const Moment& m) {
            Resume(m.snapshot);
            grab_ = m.grab;
            burst_since_reset_ = m.burst_since_reset;
            *store_.ledger() = m.ledger;
        },
        [this](const SceneEdit& edit) { Apply(edit); }, [this] { Advance(); });
    // Series samples after the restored tick are dropped, so the graph matches the rewound scene.
    series_.DropAfter(schedule_.tickCount());
    // The pick is dropped if its disc is gone after the rewind.
    pick_.DropIfGone(store_);
    return went_back;
}

ActionEffect Sandbox::Act(Action action) {
    switch (action) {
        case Action::kStartStop:
            // Timing reports whether Start or Stop actually changed the state.
            return {.timing = running_ ? Stop() : Start()};
        case Action::kReset:
            Reset();
            return {.timing = true, .zoom = true};
        case Action::kZoomIn:
            return {.zoom = camera_.ZoomIn()};
        case Action::kZoomOut:
            return {.zoom = camera_.ZoomOut()};
        case Action::kGoHome: {
            const bool changed = camera_.GoHome();
            return {.zoom = changed, .picture = changed};
        }
        case Action::kPaceRealTime:
            SetPace(Pace::kRealTime);
            return {.timing = true};
        case Action::kPaceThreeTimes:
            SetPace(Pace::kThreeTimes);
            return {.timing = true};
        case Action::kPaceTenTimes:
            SetPace(Pace::kTenTimes);
            return {.timing = true};
        case Action::kPaceFastest:
            SetPace(Pace::kFastest);
            return {.timing = true};
        case Action::kSingleFrame:
            return {.frame = SingleFrame()};
        case Action::kToggleForceChains:
            overlays_.force_chains = !overlays_.force_chains;
            return {.picture = true};
        case Action::kToggleBlasts:
            overlays_.blasts = !overlays_.blasts;
            return {.picture = true};
        case Action::kToggleInfo:
            overlays_.info = !overlays_.info;
            return {.picture = true};
        case Action::kToggleHelp:
            overlays_.help = !overlays_.help;
            return {.picture = true};
        case Action::kToggleGraph:
            overlays_.graph = !overlays_.graph;
            return {.picture = true};
        case Action::kToggleKinds:
            overlays_.kinds = !overlays_.kinds;
            return {.picture = true};
        case Action::kToggleParameters:
            overlays_.parameters = !overlays_.parameters;
            return {.picture = true};
        case Action::kSpecifiedParameters: {
            // The reset to specified values acts only while the parameter panel is shown, and only
            // when it changes something.
            if (!overlays_.parameters || parameters() == kSpecifiedParameters) return {};
            const std::string fault = SetParameters(kSpecifiedParameters);
            return {.picture = fault.empty()};
        }
        case Action::kHidePanels: {
            // Records whether anything was showing, so the picture is redrawn only if something
            // was hidden.
            const bool shown = overlays_.info || overlays_.help || overlays_.graph ||
                               overlays_.parameters || pick_.slot();
            overlays_.info = overlays_.help = overlays_.graph = overlays_.parameters = false;
            // A held picked disc is let go before the pick is dropped.
            if (HoldingPicked()) LetGo(std::nullopt);
            pick_.Drop();
            return {.picture = shown};
        }
        case Action::kPickDisc:
            if (HoldingPicked()) LetGo(std::nullopt);
            pick_.Next(store_, camera_.centre());
            return {.picture = true};
        case Action::kHoldPicked:
        case Action::kBlastPicked:
            return {.picture = ActOnPicked(action)};
        case Action::kArrowLeft:
            // While the parameter panel shows, the arrows work it instead of the discs.
            if (overlays_.parameters) return {.picture = ParameterArrow(-1, 0)};
            return {.picture = Arrow(-1, 0, false)};
        case Action::kArrowRight:
            if (overlays_.parameters) return {.picture = ParameterArrow(1, 0)};
            return {.picture = Arrow(1, 0, true)};
        case Action::kArrowUp:
            if (overlays_.parameters) return {.picture = ParameterArrow(0, -1)};
            // Up moves the panel row index down but the held disc's target up, since world y
            // points up.
            return {.picture = Arrow(0, 1, false)};
        case Action::kArrowDown:
            if (overlays_.parameters) return {.picture = ParameterArrow(0, 1)};
            return {.picture = Arrow(0, -1, true)};
        case Action::kClose:
            return {.close = true};
        case Action::kSave:
            return {.save = true};
        case Action::kOpen:
            return {.open = true};
        case Action::kCopyPicture:
            return {.copy_picture = true};
        case Action::kExportData:
            return {.export_data = true};
        case Action::kStepBack: {
            const bool was_running = running_;
            // running_ is read before StepBack stops it, so timing reports the change.
            return {.timing = was_running, .frame = StepBack()};
        }
    }
    // Reached only for a value outside the listed actions; it asks for no effect.
    return {};
}

}  // namespace Kornbel
