#pragma once
// The editor's keys in one place: the default table, whose 191 bytes are a file format (a
// program that embeds the editor keeps them as they are), and tavire's own keys on top of it.
#include "common/command_table.h"

class MemoEngine;

// The default bindings (53 entries, 191 bytes), in the order the bytes keep them.
KeyTable defaultEditorKeyTable();

// tavire's keys: its save and quit keys bound into the default table, then its further keys
// (find, blocks, undo, help) in the table read after it.
void bindTavireKeys(MemoEngine& engine);
