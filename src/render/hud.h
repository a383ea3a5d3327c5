#pragma once
// The heads-up display: everything of a game frame that is neither the world
// nor a panel. DrawScreen calls each piece at its fixed place in the frame; each
// draws onto the back buffer.

namespace arx {

// After the titles and health bars, in this order.
void DrawSideBar();
void DrawEquipmentBox();
void DrawStatusBox();
void DrawBottomBar();

// After the floating texts, before the open panel, in this order.
void DrawStatusTexts();
void DrawMapName();
void DrawChatBox();
void DrawNotices();
void DrawChatInputLine();

// After the open panel.
void DrawSkillLabel();

// Replaces the whole frame in chat-only mode.
void DrawChatOnlyScreen();
// Over everything but the pointer while the connection is lost.
void DrawConnectionOverlay();

}  // namespace arx
