/*
 * Bundles the auth migrations, the people seeder and the route setup into one module value.
 */
#include "auth/module.h"

#include "auth/auth_routes.h"
#include "auth/schema.h"
#include "auth/seed_people.h"

namespace pantrova::cloud::auth {

app::Module module() {
  return {"auth", migrations(), seedPeople, [](http::Router& router, app::Services&) { addAuthRoutes(router); }};
}

}  // namespace pantrova::cloud::auth
