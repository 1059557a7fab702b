// The validation cases. Each builds its scenes, runs them with the window's
// time step and adds its rows, curves and quoted numbers to the report.
#pragma once

#include "report.h"

namespace Kornbel::Validation {

void RunFreeFall(Report& report);
void RunImpact(Report& report);
void RunRolling(Report& report);
void RunBond(Report& report);
void RunBlast(Report& report);
void RunJanssen(Report& report);
void RunJanssenColumn(Report& report);
void RunHeap(Report& report);
void RunDrum(Report& report);
void RunSettling(Report& report);
void RunHand(Report& report);
void RunLedger(Report& report);

}  // namespace Kornbel::Validation
