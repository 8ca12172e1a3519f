// The operations behind the service table, and the making of a node's
// kind objects.
#pragma once

#include "ib/ib_info.h"

IBInfo* GetBackupInfoList();
plist_t GetKindData(IBInfo* node, unsigned code);

// Creates the node's eight kind objects and hands the one Contact to the
// call history and the messages.
void CreateKinds(IBInfo* node);

// Helpers that nothing in the system calls.
void FreeBackupInfoList(IBInfo* head);
