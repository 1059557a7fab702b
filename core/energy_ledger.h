// The energy of the model's parts, and a ledger of what one store's steps
// take out of its discs and put in. Energy is in mass length^2 / s^2.
//
// The scene's energy is the sum over its discs of their motion, their spin
// and their height over the box's floor line, over its contacts of the
// energy their springs hold, and over its bonds of their stretch. A step
// changes it through its forces: the dashpots and sliding friction take
// energy out, blasts put it in, a pair that comes apart takes its springs'
// energy with it (the contact history is forgotten), moving walls do work
// on the discs they meet, a contact's first step
// charges its springs with energy no motion paid for, discs that burst take
// theirs, and a new bond holds the stretch it starts with.
#pragma once

#include "constants.h"
#include "kornbel.h"

namespace Kornbel {

inline double TranslationEnergy(const Element& d) {
    return 0.5 * d.m * (d.vx * d.vx + d.vy * d.vy);
}
inline double RotationEnergy(const Element& d) { return 0.5 * d.inertia * d.omega * d.omega; }
// m g times the height over the box's floor line, under gravity g, length / s^2.
inline double GravityEnergy(const Element& d, double gravity) {
    return d.m * gravity * (d.y + kBoxHalfHeight);
}
inline double DiscEnergy(const Element& d, double gravity) {
    return TranslationEnergy(d) + RotationEnergy(d) + GravityEnergy(d, gravity);
}
// A spring of stiffness k holding the force f holds f^2 / (2 k).
inline double SpringEnergy(double force, double stiffness) {
    return force * force * (0.5 / stiffness);
}
inline double ContactEnergy(double normal, double tangential, const ContactParameters& law) {
    return SpringEnergy(normal, law.kn) + SpringEnergy(tangential, law.ks);
}
// A glue element's zero-rest-length spring at its last measured length.
inline double BondEnergy(const Element& glue) { return 0.5 * kGlueStiffness * glue.r * glue.r; }

// Running totals since the ledger was started, each positive as named.
struct EnergyLedger {
    // Taken out of the discs' motion.
    double normal_damping = 0;      // by the normal dashpots, c_n v_n^2 dt
    double tangential_damping = 0;  // by the tangential dashpots of sticking contacts, c_t v_t^2 dt
    double friction = 0;            // by sliding at the Coulomb cap, |f_t v_t| dt
    double springs_released = 0;    // held by a pair's springs when it came apart
    double burst = 0;               // carried away by bursting discs, their contacts and bonds
    // Put in.
    double springs_started = 0;  // charged into a contact's springs in its first step
    double blasts = 0;           // pushed into discs by the blasts of burst discs, F . v dt
    double bonds_formed = 0;     // the stretch new bonds start with
    double bond_moments = 0;     // given by bonds turning discs with the full radius as arm
    double wall_work = 0;        // done on the discs by moving walls, either sign, F . v dt
    // Put in by the play layer around the core's steps.
    double drops = 0;        // held by dropped discs as they arrive
    double hand_blasts = 0;  // given by blasts set off by hand
    double held_disc = 0;    // given by the hand that holds a disc
    double parameters = 0;   // given by changes of gravity or the springs' stiffness, either sign

    double TakenOut() const {
        return normal_damping + tangential_damping + friction + springs_released + burst;
    }
    double PutIn() const {
        return springs_started + blasts + bonds_formed + bond_moments + wall_work + drops +
               hand_blasts + held_disc + parameters;
    }
};

// What one contact pass adds to a ledger: powers, to be multiplied by the
// step's dt, and energies.
struct LedgerTally {
    double normal_damping_power = 0;
    double tangential_damping_power = 0;
    double friction_power = 0;
    double blast_power = 0;
    double bond_moment_power = 0;
    double wall_power = 0;
    double springs_released = 0;
    double springs_started = 0;
    double burst = 0;
    bool bond_rule_ran = false;  // new bonds may have been made

    void AddTo(EnergyLedger& ledger, double dt) const {
        ledger.normal_damping += normal_damping_power * dt;
        ledger.tangential_damping += tangential_damping_power * dt;
        ledger.friction += friction_power * dt;
        ledger.blasts += blast_power * dt;
        ledger.bond_moments += bond_moment_power * dt;
        ledger.wall_work += wall_power * dt;
        ledger.springs_released += springs_released;
        ledger.springs_started += springs_started;
        ledger.burst += burst;
    }
};

}  // namespace Kornbel
