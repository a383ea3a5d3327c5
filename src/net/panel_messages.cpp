// Server messages that fill a panel's record and open it: the text viewer,
// the trade offers, the player information, and the guild invitation and
// record.
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/ClientGlobals.h"
#include "core/ClientUtil.h"
#include "core/chat_log.h"
#include "net/PacketConstants.h"
#include "net/senders.h"

namespace arx {

namespace {

constexpr int TRADE_ROWS = 8;
constexpr int SELL_FACTOR_FIELD = 3 * TRADE_ROWS + 1;

// A decimal fraction such as "0.5", read like the number reader reads whole
// numbers: leading blanks and tabs skipped, then as much as reads as a fixed
// point number; anything unreadable, infinite or not a number is 0.
float ReadFraction(std::string_view text) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return 0.0f;
  if (text[start] == '+') ++start;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value,
                                            std::chars_format::fixed);
  if (error != std::errc() || !std::isfinite(value)) return 0.0f;
  return value;
}

// cost times the factor, to the nearest whole number with halves to the even
// one, kept within 32 bits.
int32_t SellValue(int32_t cost, float factor) {
  const double value = std::nearbyint(static_cast<double>(cost) * factor);
  constexpr double LOW = std::numeric_limits<int32_t>::min();
  constexpr double HIGH = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < LOW ? LOW : value > HIGH ? HIGH : value);
}

// Splits a field at "," into the entries of a fixed list, from entry 0 on;
// parts beyond the list's end are dropped. An empty field is one empty part.
template <size_t N>
void FillList(std::array<std::string, N>& list, std::string_view field) {
  list.fill(std::string());
  size_t entry = 0, from = 0;
  while (entry < N) {
    const size_t comma = field.find(',', from);
    list[entry++] = std::string(field.substr(from, comma - from));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
}

}  // namespace

// Kept field by field, so that each line is cut like any other field.
void HandleTextWindow(const Fields& fields) {
  ui.viewerText.clear();
  for (int i = 1; i <= fields.Count(); ++i) {
    if (i > 1) ui.viewerText += FIELD_SEPARATOR;
    ui.viewerText += fields.Text(i);
  }
  ui.textViewerOpen = true;
  ui.viewerTop = 1;
}

void HandleTradeList(const Fields& fields) {
  world.tradeOffers.assign(TRADE_ROWS + 1, TradeOffer{});
  for (int r = 1; r <= TRADE_ROWS; ++r) {
    TradeOffer& offer = world.tradeOffers[r];
    offer.picture = fields.Int(r);
    offer.cost = fields.Int(r + TRADE_ROWS);
    offer.name = std::string(fields.Text(r + 2 * TRADE_ROWS));
  }
  const float factor = ReadFraction(fields.Text(SELL_FACTOR_FIELD));
  for (int r = 1; r <= TRADE_ROWS; ++r) {
    TradeOffer& offer = world.tradeOffers[r];
    offer.sellValue = SellValue(offer.cost, factor);
  }
  ui.tradeOpen = true;
}

void HandlePlayerInfo(const Fields& fields) {
  world.playerInfoName = std::string(fields.Text(1));
  world.playerInfoGuild = std::string(fields.Text(2));
  world.playerInfoText = std::string(fields.Text(3));
  world.playerInfoSprite = fields.Int(4);
  for (size_t i = 0; i < world.playerInfoItems.size(); ++i)
    world.playerInfoItems[i] = fields.Int(5 + static_cast<int>(i));
  ui.playerInfoOpen = true;
}

void HandleGuildInvited(const Fields& fields) {
  const std::string guild = Trim(fields.Text(1));
  if (prefs.autoRejectInvites) {
    AddNotice("You have automatically rejected a guild invite from: " + guild);
    msg::GuildReject();
    return;
  }
  world.guildName = guild;
  AddChatLine("Click the Guild button on the right of your screen to respond to the guild invite.",
              CHAT_GUILD);
  ui.invitePending = true;
}

void HandleGuildDetails(const Fields& fields) {
  world.guildName = std::string(fields.Text(1));
  world.guildHall = std::string(fields.Text(2));
  world.guildSilver = fields.Int(3);
  world.guildSprite = fields.Int(4);
  FillList(world.guildMembers, fields.Text(5));
  FillList(world.guildListA, fields.Text(6));
  FillList(world.guildListB, fields.Text(7));
  ui.guildPanelOpen = true;
}

}  // namespace arx
