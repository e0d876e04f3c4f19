#pragma once
// A database of its own on the private PostgreSQL server the tests start, made afresh for a
// benchmark run; a server that cannot start ends the run.
#include "postgres_server.h"

#include "store/store_connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

inline std::unique_ptr<TStoreConnection> FreshServerDatabase(const QString& name) {
  TPostgresServer& postgres = TPostgresServer::Instance();
  if (!postgres.Ensure()) qFatal("%s", qPrintable(postgres.Reason()));
  {
    auto admin = TStoreConnection::OpenServer("QPSQL", postgres.Params());
    QSqlQuery query(admin->Database());
    query.exec("DROP DATABASE IF EXISTS " + name);
    if (!query.exec("CREATE DATABASE " + name)) qFatal("%s", qPrintable(query.lastError().text()));
  }
  TConnectionParams params = postgres.Params();
  params.DatabaseName = name;
  return TStoreConnection::OpenServer("QPSQL", params);
}
