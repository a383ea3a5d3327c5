// The live world: the loaded maps, the players on them, and who stands where.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/map_file.h"
#include "lib/character.h"
#include "lib/life.h"
#include "lib/map_outbox.h"

namespace arx::server {

class Connection;
struct MapInstance;

// Character kinds as the client colours them; 6 may also cross kind-8 cells.
inline constexpr int PLAYER_KIND = 2;
inline constexpr int GAME_MASTER_KIND = 6;

struct Player {
  int id = 0;  // character id on the wire
  Account account;
  Connection* connection = nullptr;
  MapInstance* map = nullptr;  // set while the player stands on a map
  int baseMsPerTile = 300;
  int msPerTile = 300;
  // Earliest time the next step may start (see movement).
  int64_t nextStepMs = 0;
  bool afk = false;
  // Earliest times of the next attack, skill and rest.
  int64_t nextAttackMs = 0;
  int64_t nextSkillMs = 0;
  int64_t nextRestMs = 0;
  bool darkShown = false;  // what DARKNESS last told this player
  // The question last put to this player (PROMPT), 0 when none is open; only
  // a reply naming it is taken.
  int openPromptId = 0;
  int lastPromptId = 0;
  // What the open question is about, and which quest when it offers one.
  enum class Asking { ROOM, QUEST } asking = Asking::ROOM;
  int askingQuest = 0;
  // The player's guild as others see it: the title's tag and the guild's
  // bought look (0 for none). Kept up to date by the guilds.
  std::string guildName;
  int guildLook = 0;

  const std::string& name() const { return account.name; }
  SavedCharacter& character() { return account.character; }
  const SavedCharacter& character() const { return account.character; }
  int kind() const { return account.gameMaster ? GAME_MASTER_KIND : PLAYER_KIND; }
  // The look shown: the guild's when it bought one.
  int shownSprite() const { return guildLook > 0 ? guildLook : account.character.sprite; }
};

struct MapInstance {
  int number = 0;
  MapFile file;
  std::vector<Player*> players;  // in arrival order
  MapOutbox outbox;              // for their connections
  std::array<uint16_t, MAP_SIZE * MAP_SIZE> beings{};
  MapLife life;

  // Outside the map every cell reads as blocked.
  const MapCell& Cell(int x, int y) const;
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < MAP_SIZE && y < MAP_SIZE; }
  int BeingsAt(int x, int y) const { return Inside(x, y) ? beings[x * MAP_SIZE + y] : 0; }
  void AddBeing(int x, int y) {
    if (Inside(x, y)) ++beings[x * MAP_SIZE + y];
  }
  void RemoveBeing(int x, int y) {
    if (Inside(x, y) && beings[x * MAP_SIZE + y] > 0) --beings[x * MAP_SIZE + y];
  }
  // The warp record kept for the cell, if the cell is a warp cell with one.
  const WarpRecord* WarpAt(int x, int y) const;
};

class World {
 public:
  // Loads every "<number>.map" of the folder; false when the folder cannot be read.
  bool LoadMaps(const std::string& folder);
  // Adds or replaces a map (tests build their own).
  void AddMap(int number, const MapFile& file);
  MapInstance* FindMap(int number);
  size_t MapCount() const { return maps_.size(); }
  std::map<int, MapInstance>& maps() { return maps_; }
  // Map files LoadMaps skipped, with why.
  const std::map<int, std::string>& faults() const { return faults_; }
  // Takes a loaded map out as faulty.
  void Skip(int number, const std::string& fault) {
    maps_.erase(number);
    faults_[number] = fault;
  }

  Player* AddPlayer(Account account, Connection* connection);
  // Takes the player off its map first. The pointer is invalid afterwards.
  void RemovePlayer(Player* player);
  Player* FindByName(std::string_view name);
  Player* FindByAccount(int64_t accountId);
  const std::vector<std::unique_ptr<Player>>& players() const { return players_; }

  // Puts the player on a map cell (taking it off its old one) and keeps the
  // occupancy counts right.
  void Place(Player& player, MapInstance& map, int x, int y);
  void Unplace(Player& player);
  void MoveOnMap(Player& player, int x, int y);
  MapInstance* MapOf(const Player& player) { return player.map; }

 private:
  std::map<int, MapInstance> maps_;
  std::map<int, std::string> faults_;
  std::vector<std::unique_ptr<Player>> players_;
  int nextId_ = 1;
};

// Names compare ignoring letter case.
bool SameName(std::string_view a, std::string_view b);

}  // namespace arx::server
