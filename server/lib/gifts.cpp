/*
 * Moves silver between two players on the same map. The checks come first, then both purses change
 * in memory, and the commit either confirms that or the change is taken back; the players hear of
 * the gift only after it is stored.
 */
#include "lib/gifts.h"

#include "lib/log.h"
#include "lib/messages.h"
#include "lib/presence.h"

namespace arx::server {

void HandleGiveSilver(Game& game, Player& player, std::string_view payload) {
  const std::string name(NthField(payload, 1));
  const int64_t amount = ParseNumber(NthField(payload, 2));
  Player* receiver = game.world().FindByName(name);
  // The separate test for a missing map keeps two players who both have none from counting as
  // together.
  if (!receiver || !receiver->map || receiver->map != player.map)
    return Tell(player, ServerOp::ERROR_LINE, name + " is not here.");
  if (receiver == &player) return Tell(player, ServerOp::ERROR_LINE, "You keep your own silver.");
  SavedCharacter& from = player.character();
  SavedCharacter& to = receiver->character();
  // A negative amount would pass the next test and pull silver out of the receiver's purse.
  if (amount <= 0) return Tell(player, ServerOp::ERROR_LINE, "Give at least one silver.");
  if (amount > from.silver)
    return Tell(player, ServerOp::ERROR_LINE,
                "You carry only " + std::to_string(from.silver) + " silver.");
  from.silver -= amount;
  to.silver += amount;
  // On failure both sums are reversed: 100 and 20 become 70 and 50 for a gift of 30, then 100 and
  // 20 again.
  if (!game.CommitNow({&player, receiver})) {
    from.silver += amount;
    to.silver -= amount;
    return Tell(player, ServerOp::ERROR_LINE, "The silver could not change hands; try again.");
  }
  ARX_LOG_INFO("%s gives %lld silver to %s", player.name().c_str(), static_cast<long long>(amount),
               receiver->name().c_str());
  Tell(player, ServerOp::INFO_LINE,
       "You give " + std::to_string(amount) + " silver to " + receiver->name() + ".");
  Tell(*receiver, ServerOp::INFO_LINE,
       player.name() + " gives you " + std::to_string(amount) + " silver.");
}

}  // namespace arx::server
