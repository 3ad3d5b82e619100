/* Checked standard calls; see checked_stdcall.h. */

    .set TARGET_ADDRESS, 0
    .set TARGET_ARG_BYTES, 4
    .set ESI_MARK, 0x5EED5EED
    .set EDI_MARK, 0x0DDBA11E

    .text

/* In: EAX = target, ESI = the arguments to copy. Out: EDX:EAX from the */
/* target, ECX = the target's argument bytes; EBX, ESI, EDI clobbered. */
    .type CheckedCore, @function
CheckedCore:
    pushl %ebp
    movl %esp, %ebp
    pushl %eax                          /* -4(%ebp): the target */
    cmpl $0, TARGET_ADDRESS(%eax)
    je .Lmissing
    movl TARGET_ARG_BYTES(%eax), %ecx
    subl %ecx, %esp
    subl $16, %esp
    andl $-16, %esp
    movl %esp, %edi
    shrl $2, %ecx
    cld
    rep movsl
    movl %edi, %ebx                     /* where ESP must be after the call */
    movl %ebp, (%ebx)                   /* above it: a copy of EBP and the target */
    movl %eax, 4(%ebx)
    movl $ESI_MARK, %esi
    movl $EDI_MARK, %edi
    call *TARGET_ADDRESS(%eax)
    cmpl %ebx, %esp
    jne .Lunbalanced
    cmpl (%ebx), %ebp
    jne .Llost_ebp
    cmpl $ESI_MARK, %esi
    jne .Llost_esi
    cmpl $EDI_MARK, %edi
    jne .Llost_edi
    movl -4(%ebp), %ecx
    movl TARGET_ARG_BYTES(%ecx), %ecx
    movl %ebp, %esp
    popl %ebp
    ret

.Lmissing:
    xorl %ecx, %ecx
    movl $0, %edx                       /* kMissingTarget */
    jmp .Lreport
.Lunbalanced:
    movl %esp, %ecx
    subl %ebx, %ecx
    movl -4(%ebp), %eax
    movl $1, %edx                       /* kUnbalancedStack */
    jmp .Lreport
.Llost_ebp:
    xorl %ecx, %ecx
    movl 4(%ebx), %eax
    movl $2, %edx                       /* kLostEbp */
    jmp .Lreport
.Llost_esi:
    xorl %ecx, %ecx
    movl -4(%ebp), %eax
    movl $3, %edx                       /* kLostEsi */
    jmp .Lreport
.Llost_edi:
    xorl %ecx, %ecx
    movl -4(%ebp), %eax
    movl $4, %edx                       /* kLostEdi */
.Lreport:
    andl $-16, %esp
    subl $4, %esp
    pushl %ecx
    pushl %edx
    pushl %eax
    call ReportBrokenStdcall
    .size CheckedCore, . - CheckedCore

/* uint64_t CallCheckedStdcall(const CheckedStdcallTarget* target, const uint32_t* args) */
    .globl CallCheckedStdcall
    .hidden CallCheckedStdcall
    .type CallCheckedStdcall, @function
CallCheckedStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 8(%ebp), %eax
    movl 12(%ebp), %esi
    call CheckedCore
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
    .size CallCheckedStdcall, . - CallCheckedStdcall

/* Jumped to with EAX = target; the stack holds the caller's return address */
/* and its arguments. */
    .globl CheckedStdcallStub
    .hidden CheckedStdcallStub
    .type CheckedStdcallStub, @function
CheckedStdcallStub:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    leal 8(%ebp), %esi
    call CheckedCore
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    pushl (%esp)                        /* move the return address above the */
    popl (%esp,%ecx)                    /* arguments, drop them, and return */
    addl %ecx, %esp
    ret
    .size CheckedStdcallStub, . - CheckedStdcallStub

    .section .note.GNU-stack, "", @progbits
