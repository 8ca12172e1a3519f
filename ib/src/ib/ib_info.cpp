/*
 * Hands out the service table as one malloc'd block of function pointers; releasing it frees that
 * block alone, so lists obtained through it need their own release.
 */
#include "ib/ib_info.h"

#include <cstdlib>

#include "ib/service_table.h"

DataRecoveryService* CreateDataRecoveryService(void) {
  DataRecoveryService* service = static_cast<DataRecoveryService*>(malloc(sizeof(DataRecoveryService)));
  if (service == nullptr) return nullptr;
  service->GetBackupInfoList = GetBackupInfoList;
  service->FreeBackupInfoList = FreeBackupInfoList;
  service->GetKindData = GetKindData;
  return service;
}

void FreezEvarerUdudavService(DataRecoveryService* service) { free(service); }
