#include "lib/trade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "lib/connection.h"
#include "lib/counter.h"
#include "lib/item_catalogue.h"
#include "lib/items.h"
#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {
namespace {

struct Ware {
  int graphic;
  int cost;
};

// The sample world's General Store: its counter and its wares.
constexpr Counter SHOP_COUNTER = {10, 9, 6, 13};
constexpr std::array<Ware, 8> WARES = {
    {{7, 20}, {8, 20}, {31, 5}, {22, 40}, {6, 50}, {19, 60}, {20, 120}, {13, 150}}};

// What the shop pays back for a ware, as a share of its price.
constexpr double SELL_FACTOR = 0.5;

// The row of field 1 when the player stands at the counter and the row
// exists; otherwise the player is told why not.
const Ware* ChosenWare(Player& player, std::string_view payload) {
  if (!player.connection || !player.map) return nullptr;
  if (!SHOP_COUNTER.Serves(player)) {
    Tell(player, ServerOp::ERROR_LINE, "You must stand at the shop counter to trade.");
    return nullptr;
  }
  const std::string_view field = NthField(payload, 1);
  const int row = field.empty() ? -1 : ParseNumber(field);
  if (row < 0 || row >= static_cast<int>(WARES.size())) {
    Tell(player, ServerOp::ERROR_LINE, "The shop has nothing in that row.");
    return nullptr;
  }
  return &WARES[row];
}

// Halves go to the even number, as the list shows them.
int SellValue(const Ware& ware) {
  return static_cast<int>(std::nearbyint(static_cast<float>(ware.cost) * SELL_FACTOR));
}

void SendWares(Player& player) {
  std::string fields;
  auto add = [&fields](std::string_view text) {
    fields += text;
    fields += FIELD_SEPARATOR;
  };
  for (const Ware& ware : WARES) add(std::to_string(ware.graphic));
  for (const Ware& ware : WARES) add(std::to_string(ware.cost));
  for (const Ware& ware : WARES) add(ItemInfoOf(ware.graphic).name);
  add("0.5");
  AppendRawFrame(player.connection->output(), ServerOp::TRADE_LIST, fields);
}

}  // namespace

void OfferWaresOnArrival(Player& player, int fromX, int fromY) {
  if (!player.connection) return;
  if (SHOP_COUNTER.JustReached(player, fromX, fromY)) SendWares(player);
}

void HandleTradeBuy(Game& game, Player& player, std::string_view payload) {
  const Ware* ware = ChosenWare(player, payload);
  if (!ware) return;
  SavedCharacter& c = player.character();
  const ItemInfo& info = ItemInfoOf(ware->graphic);
  if (c.silver < ware->cost)
    return Tell(player, ServerOp::ERROR_LINE,
                "You need " + std::to_string(ware->cost) + " silver for the " + info.name + ".");
  const int slot = FreeSlot(c);
  if (slot < 0) return Tell(player, ServerOp::ERROR_LINE, "Your inventory is full.");
  ARX_LOG_DEBUG("%s buys a %s", player.name().c_str(), info.name);
  c.silver -= ware->cost;
  c.inventory[slot] = {true, ware->graphic, info.name};
  game.CommitNow({&player});  // silver and ware together
  AppendFrame(player.connection->output(), ServerOp::INVENTORY_GAIN,
              {ware->graphic, info.name, slot});
  Tell(player, ServerOp::INFO_LINE,
       "You buy the " + std::string(info.name) + " for " + std::to_string(ware->cost) + " silver.");
}

void HandleTradeSell(Game& game, Player& player, std::string_view payload) {
  const Ware* ware = ChosenWare(player, payload);
  if (!ware) return;
  SavedCharacter& c = player.character();
  const ItemInfo& info = ItemInfoOf(ware->graphic);
  // Loose items go first; a worn one is sold only when it is the last.
  int chosen = -1;
  for (int slot = 0; slot < INVENTORY_SLOTS; ++slot) {
    if (!c.inventory[slot].present || c.inventory[slot].graphic != ware->graphic) continue;
    const bool worn = std::find(c.equipped.begin(), c.equipped.end(), slot) != c.equipped.end();
    if (chosen < 0 || !worn) chosen = slot;
    if (!worn) break;
  }
  if (chosen < 0)
    return Tell(player, ServerOp::ERROR_LINE,
                "You have no " + std::string(info.name) + " to sell.");
  ARX_LOG_DEBUG("%s sells a %s", player.name().c_str(), info.name);
  RemoveFromInventory(player, chosen);
  const int value = SellValue(*ware);
  c.silver += value;
  game.CommitNow({&player});
  Tell(player, ServerOp::INFO_LINE,
       "You sell the " + std::string(info.name) + " for " + std::to_string(value) + " silver.");
}

}  // namespace arx::server
