! A user program of the legacy solid routines: a block less two tools by
! zy6520, its tools, results, capacity and status as Fortran arrays and
! integers, every argument by address.  Built twice, as legacy_strings.F90 is: against the earliest
! level with the compiler's trailing underscore, and against the current
! level with -fno-underscoring.  The session and the part come from the C
! interface through bind(C).
program legacy_combine
  use iso_c_binding, only: c_int, c_char, c_null_char
  implicit none
  interface
    integer(c_int) function zy_initialize() bind(C, name='ZY_initialize')
      import :: c_int
    end function
    integer(c_int) function zy_terminate() bind(C, name='ZY_terminate')
      import :: c_int
    end function
    integer(c_int) function zy_part_new(name, units, part) bind(C, name='ZY_PART_new')
      import :: c_int, c_char
      character(kind=c_char), dimension(*) :: name
      integer(c_int), value :: units
      integer(c_int) :: part
    end function
    integer(c_int) function zy_part_close_all() bind(C, name='ZY_PART_close_all')
      import :: c_int
    end function
  end interface
  external :: zy6500, zy6520
  integer(c_int) :: part, target, tools(2), results(4), status, count
  integer :: failures, operation, ntools, capacity
  double precision :: origin(3), sizes(3)
  character(len=64) :: name

  failures = 0
  call check(zy_initialize() == 0, 'ZY_initialize', failures)
  write (name, '(A, I0, A)') '/tmp/zy_fortran_combine_', getpid(), '.prt'
  part = 0
  status = zy_part_new(trim(name) // c_null_char, 1, part)
  call check(status == 0 .and. part /= 0, 'ZY_PART_new', failures)

  origin = (/ 0d0, 0d0, 0d0 /)
  sizes = (/ 30d0, 10d0, 10d0 /)
  target = 0
  call zy6500(origin, sizes, 0, target)
  sizes = (/ 2d0, 12d0, 12d0 /)
  origin = (/ 9d0, -1d0, -1d0 /)
  call zy6500(origin, sizes, 0, tools(1))
  origin = (/ 19d0, -1d0, -1d0 /)
  call zy6500(origin, sizes, 0, tools(2))
  call check(target /= 0 .and. tools(1) /= 0 .and. tools(2) /= 0, 'zy6500 makes three blocks', failures)

  ! Capacity 0: nothing done.
  operation = 2
  ntools = 2
  capacity = 0
  call zy6520(operation, target, tools, ntools, capacity, status, count, results)
  call check(status == 875045 .and. count == 0, 'zy6520 of capacity 0: 875045', failures)

  ! Two tools cut the block into three pieces, the target first.
  capacity = 4
  results = 7
  call zy6520(operation, target, tools, ntools, capacity, status, count, results)
  call check(status == 0 .and. count == 3, 'zy6520 subtracts two tools: three pieces', failures)
  call check(results(1) == target .and. results(2) /= 0 .and. results(3) /= 0 .and. results(4) == 0, &
             'zy6520 results: the target first, the rest cleared', failures)

  status = zy_part_close_all()
  status = zy_terminate()
  if (failures > 0) then
    print '(I0, A)', failures, ' checks failed'
    stop 1
  end if
  print '(A)', 'all Fortran checks passed'

contains

  subroutine check(ok, what, failures)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    integer, intent(inout) :: failures
    if (.not. ok) then
      print '(2A)', 'FAILED: ', what
      failures = failures + 1
    end if
  end subroutine

end program legacy_combine
