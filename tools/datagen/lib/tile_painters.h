/*
 * Each painter leaves its result in the image it is handed and returns nothing; the tile table in
 * tiles.cpp picks one per named tile and supplies the colour, size, part or flag. Where a picture
 * has two states, such as a portal and its glowing frame, a bool varies one shared shape, so both
 * frames line up. Some painters build on others: the flower bed lays noise ground and then
 * flowers, and the cloud stone puts flagstones over noise ground.
 */
#pragma once
// Painters of single 48-pixel tiles, shared by the two tile sheets. Each
// paints into a fresh 48 by 48 image that starts see-through black.

#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace arx::datagen {

// Values in use give the scale: spread goes from 0.1 for snow to 0.4 for rock ground, and cell
// from 4 for carpet to 12 under the cloud stone.
void PaintNoiseGround(Image& c, Pixel base, double spread, double cell, uint32_t seed);
void PaintGrass(Image& c, uint32_t seed, Pixel base);
void PaintPath(Image& c, uint32_t seed);
void PaintSand(Image& c, uint32_t seed);
void PaintMud(Image& c, uint32_t seed);
// The sizes in use are 12, 16 and 24. Each divides 48, so a pattern with that step meets itself at
// the tile edge.
void PaintFlagstones(Image& c, uint32_t seed, Pixel base, int size);
void PaintPlanks(Image& c, uint32_t seed, Pixel base);
void PaintWater(Image& c, uint32_t seed, Pixel base);
void PaintRipple(Image& c, uint32_t seed);
void PaintBrickWall(Image& c, uint32_t seed, Pixel base);
void PaintWoodWall(Image& c, uint32_t seed);
void PaintCliff(Image& c, uint32_t seed);
void PaintHedge(Image& c, uint32_t seed);
void PaintWindowWall(Image& c, uint32_t seed);
void PaintShopWall(Image& c, uint32_t seed);
void PaintDungeonWall(Image& c, uint32_t seed);

// Decorations and overlays (see-through around the shape).
void PaintDoor(Image& c, bool iron);
void PaintFlowers(Image& c, uint32_t seed);
void PaintRock(Image& c, uint32_t seed, double size);
void PaintBush(Image& c, uint32_t seed);
void PaintBarrel(Image& c);
void PaintCrate(Image& c);
void PaintSign(Image& c);
void PaintWell(Image& c);
void PaintTable(Image& c);
void PaintChest(Image& c);
void PaintTorch(Image& c, bool flicker);
void PaintLamp(Image& c);
void PaintGrave(Image& c);
void PaintMushrooms(Image& c, uint32_t seed);
void PaintBones(Image& c);
void PaintFence(Image& c);
void PaintRoof(Image& c, Pixel base, int part);  // part 0 top, 1 middle, 2 bottom
void PaintTrunk(Image& c, bool pine);
// The canopy is two tiles high; upper selects which of the two this call leaves in c.
void PaintCrown(Image& c, bool upper, bool pine, uint32_t seed);
void PaintArch(Image& c);
void PaintStairs(Image& c, bool down);
void PaintPortal(Image& c, bool glow);
void PaintDoormat(Image& c);
void PaintRuneBarrier(Image& c, bool glow);
void PaintLily(Image& c);
void PaintReeds(Image& c, uint32_t seed);
void PaintCounter(Image& c);
void PaintShelf(Image& c);
void PaintBed(Image& c);
void PaintRug(Image& c);
void PaintAnvil(Image& c);
void PaintCampfire(Image& c, bool flicker);
void PaintPuddle(Image& c);
void PaintStump(Image& c);
void PaintLog(Image& c);
void PaintHay(Image& c, uint32_t seed);
void PaintPottedPlant(Image& c);
void PaintCandles(Image& c);
void PaintPillar(Image& c);
void PaintCobweb(Image& c);
void PaintCrystal(Image& c, bool glow);
void PaintStalagmite(Image& c);
void PaintStatue(Image& c);
void PaintFountain(Image& c, bool spray);
void PaintFlowerBed(Image& c, uint32_t seed);
void PaintCloudStone(Image& c, uint32_t seed);

}  // namespace arx::datagen
