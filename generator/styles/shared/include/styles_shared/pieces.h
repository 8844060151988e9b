// The base of every style's pieces: the placers that the core's cell builder
// and the shared routines call, the corridor and room squares (the piece by
// connection mask, the room door's entry), the corridor piece placed by its
// kind, and the monster, rug and doorway rolls that follow a piece. A style
// derives from Pieces (or from stronghold::Pieces over it) and gives its own
// pieces and steps.
#pragma once

#include "core/assembly.h"
#include "core/shapes.h"
#include "styles_shared/pieces_state.h"

namespace shared {

class Pieces : public core::CellPieces {
public:
    // Corridors; place_straight and place_cap also serve the exits.
    virtual void place_4way(core::Run& run, int x, int y, int z) const = 0;
    void place_straight(core::Run& run, int r, int x, int y, int z) const override = 0;
    virtual void place_corner(core::Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_3way(core::Run& run, int r, int x, int y, int z) const = 0;
    void place_cap(core::Run& run, int r, int x, int y, int z) const override = 0;
    // The leveled creature of a square; monster_roll calls it.
    virtual void place_monster(core::Run& run, int x, int y, int z) const = 0;

    // The rug that rug_roll lays, and the doorjamb and door of a room entry
    // (place_doorway). Every style says what they are: one without rugs or
    // room doors says so with an override that writes nothing.
    virtual void place_rug(core::Run& run, int x, int y, int z) const = 0;
    virtual void place_doorjam(core::Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_door(core::Run& run, int r, int x, int y, int z) const = 0;

    // A corridor square: the piece its connection mask asks for, then
    // rnd(10) greater than 8 lays a rug (not after an end cap unless
    // rugs_after_end_caps).
    void place_corridor(core::Run& run, int x, int y, int z) const override;
    virtual bool rugs_after_end_caps() const { return true; }
    // The style's placer of the piece's kind, with the piece's rotation
    // argument (the 4-way piece takes none).
    void place_corridor_piece(core::Run& run, core::CorridorPiece piece, int x, int y, int z) const;

    // A room square: rug_placed cleared, then a room door square gets
    // place_room_entry with its entry's rotation, every other square
    // place_room_square (its piece by room_flags and what stands on it).
    void place_room(core::Run& run, int x, int y, int z) const override;
    virtual void place_room_entry(core::Run& run, int r, int x, int y, int z) const = 0;
    virtual void place_room_square(core::Run& run, int x, int y, int z) const = 0;

    // rnd(12) equal to 3 (1 in 12): place_monster on the square.
    void monster_roll(core::Run& run, int x, int y, int z) const;
    // rnd(10) greater than 7 (2 in 10): place_rug on the square.
    void rug_roll(core::Run& run, int x, int y, int z) const;
    // The doorjamb of a room entry, then its door unless rnd(3) is 0.
    void place_doorjam_and_door(core::Run& run, int r, int x, int y, int z) const;
    // The rest of a room entry after its piece: the doorjamb and door, then
    // the rug roll.
    void place_doorway(core::Run& run, int r, int x, int y, int z) const;
};

} // namespace shared
