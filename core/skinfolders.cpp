/*
 * Binds four names to the first four elements of skinFolders.
 */
#include "skinfolders.h"

QString &skinRoot = skinFolders[0];
QString &skinPublicDir = skinFolders[1];
QString &skinOutputDir = skinFolders[2];
QString &skinButtonDir = skinFolders[3];
