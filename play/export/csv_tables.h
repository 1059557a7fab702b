// Comma-separated tables with a header line, one record a line, numbers as
// the shortest decimals that read back to the same doubles.
#pragma once

#include <string>

#include "core/element_store.h"
#include "play/lab/lab.h"

namespace Kornbel {

// index,kind,cluster,x,y,vx,vy,omega,radius,contacts: one line per disc in
// use, by slot.
std::string DiscsCsv(const ElementStore& store);

// i,j,normal_force,tangential_force,overlap: one line per contact
// (ListContacts); j at or past the particle block's size is a wall slot.
std::string ContactsCsv(const ElementStore& store);

// time,discs,contacts,coordination,largest_normal_force,translation_energy,
// rotation_energy,gravity_energy,spring_energy,total_energy: one line per
// sample, oldest first.
std::string SeriesCsv(const SeriesLog& series);

}  // namespace Kornbel
