/*
 * Hands the kernel the auth module's name, migrations, seed function and a callback that adds its
 * routes.
 */
#include "auth/module.h"

#include "auth/auth_routes.h"
#include "auth/schema.h"
#include "auth/seed_people.h"

namespace pantrova::cloud::auth {

kernel::Module module() {
  return {"auth", migrations(), seedPeople, [](kernel::Router& router, kernel::Services&) { addAuthRoutes(router); }};
}

}  // namespace pantrova::cloud::auth
