#pragma once

#include "DatabasePassword.h"

#include <QString>

#include <cstdint>

class CEditorState;

// What the editor's database commands do below their dialogs: where the
// textures of a chosen database lie, opening it with the password typed,
// making a new database from the template, copying the open one and
// changing a password.

// The texture root for a database chosen in Open or New: the main ini's
// TextureDir (or the database's folder when it is empty), then the root
// stored for that database in the own ini's list, or else the first root
// with the texture folder that the main ini's [Databases] list gives the
// database's title, or with the title itself. Sets textureRoot and
// browseStartFolder; true when the list knew the database.
bool PrepareTextureRoot(CEditorState& state, const QString& path);
// After the parameters dialog's OK: the list remembers the root (the entry
// of a known database changes, a new one is added) and is written.
void ConfirmTextureRoot(CEditorState& state, const QString& path, bool known);

// Opens the database at `path` with the state's password into
// state.database. On failure nothing is open and `error` holds the store's
// message (wrong password, an Access file, not a database, ...), or string
// 663 (in use, try again) when another program holds the file locked.
bool OpenCatalogDatabase(CEditorState& state, const QString& path, QString& error);
// Closes the database and forgets what belonged to it: the catalogue lists,
// the tile entries, path and title (the title becomes `noDatabaseTitle`).
void CloseCatalogDatabase(CEditorState& state, const QString& noDatabaseTitle);

// The checks of the password change dialog in their order: the id of the
// message for the first that fails (605 no database, 606 no old password,
// 607 no new password, 608 no verification, 609 verification differs), or
// 0 when all pass.
uint32_t CheckPasswordChange(const QString& path, const QString& oldPassword, const QString& newPassword,
                             const QString& verification);
// Opens the database exclusively with the old password and gives it the
// new one. False with the store's message when the password is wrong or the
// file no tile database, with string 663 when the file is in use.
bool ChangeDatabasePassword(const QString& path, const QString& oldPassword, const QString& newPassword,
                            QString& error, int32_t iterations = DatabasePassword::defaultIterations);
