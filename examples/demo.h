/* The demo's sections. */
#ifndef ZY_DEMO_H
#define ZY_DEMO_H

void demo_math(void);
int demo_part(const char *dir);

#endif
