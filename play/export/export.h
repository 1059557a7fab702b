// The export part: the scene written for other tools (CSV, VTK, LAMMPS).
// Code above this part includes this header only.
#pragma once

#include "play/export/csv_tables.h"
#include "play/export/export_formats.h"
#include "play/export/lammps_conversion.h"
#include "play/export/lammps_files.h"
#include "play/export/vtp_file.h"
